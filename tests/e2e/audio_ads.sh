#!/usr/bin/env bash
# Audio ads in whole-game runs:
#  1. with the default settings an audio ad starts within the first minute of play, from the
#     provider with the higher eCPM, and its impression reaches analytics.jsonl ("ad_impression"
#     with the audio impression's parameters, "ze_revenue" with the provider as placement);
#  2. with no fill on either network the attempts back off 5, 10, 15, 20, 25, 30, 30 s;
#  3. a misspelt key in the audio-ad settings stops the run with a message naming it.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"

fail() {
    echo "FAIL: $*"
    echo "--- audio-ad log lines"; grep -h "Audio Ads" "$TMP"/l*.txt 2>/dev/null | head -n 40
    echo "--- stderr (last lines)"; tail -n 20 "$TMP/err" 2>/dev/null
    exit 1
}

# --- 1. Default settings, one minute of play.
"$BIN" --headless --no-render --autoplay --frames 3600 --data-dir "$TMP/d1" --log "$TMP/l1.txt" \
    >"$TMP/out" 2>"$TMP/err" || fail "first run exited with $?"
grep -q "\[Audio Ads\] Initialize 2 providers" "$TMP/l1.txt" || fail "the audio-ad service did not start"
tried=$(sed -n 's/.*\[Audio Ads\] Attempting to show \([A-Za-z]*\) ad with ECPM: \(.*\)/\1 \2/p' "$TMP/l1.txt" | head -n1)
[ -n "$tried" ] || fail "no audio ad was tried within a minute"
name=${tried%% *}
lower=$(echo "$name" | tr 'A-Z' 'a-z')
# The chosen provider's eCPM is the highest of those listed just before it.
python3 - "$TMP/l1.txt" <<'PY' || fail "the chosen provider is not the one with the highest eCPM (ties: the first)"
import re, sys
lines = open(sys.argv[1]).read().splitlines()
for i, l in enumerate(lines):
    m = re.search(r"\[Audio Ads\] Attempting to show (\w+) ad with ECPM: (\S+)", l)
    if not m:
        continue
    listed = []
    for prev in reversed(lines[:i]):
        if "Available Provider Count" in prev:
            break
        e = re.search(r"\[Audio Ads\] (\w+) ECPM: (\S+)", prev)
        if e:
            listed.insert(0, (e.group(1), float(e.group(2))))
    best = max(listed, key=lambda p: p[1])
    first_best = next(p for p in listed if p[1] == best[1])
    sys.exit(0 if first_best[0] == m.group(1) else 1)
PY
grep -q "\[Audio Ads\] $name Show Ad" "$TMP/l1.txt" || fail "$name did not report its ad shown"
grep -q "\[Audio Ads\] Send ad_impression: AdPlatform: AudioAdsMediation, AdSource: $name" "$TMP/l1.txt" ||
    fail "no impression of $name in the log"
A="$TMP/d1/analytics.jsonl"
for ev in "ze_${lower}_try_show" "ze_${lower}_show"; do
    grep -q "\"name\":\"$ev\"" "$A" || fail "$ev is not in analytics.jsonl"
done
python3 - "$A" "$name" "$lower" <<'PY' || fail "the impression's analytics events are wrong"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
imp = [e["parameters"] for e in events if e.get("name") == "ad_impression" and e["parameters"].get("ad_platform") == "AudioAdsMediation"]
rev = [e["parameters"] for e in events if e.get("name") == "ze_revenue" and e["parameters"].get("placement") == sys.argv[3]]
assert imp, "no ad_impression"
p = imp[0]
assert list(p) == ["ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"], list(p)
assert p["ad_platform"] == "AudioAdsMediation" and p["ad_source"] == sys.argv[2] and p["currency"] == "USD", p
assert p["value"] > 0, p
assert rev and rev[0]["placement"] == sys.argv[3] and rev[0]["revenue"] == p["value"], rev
PY
# Never more than one audio ad between two full-screen ads (each opens with the providers paused).
python3 - "$TMP/l1.txt" <<'PY' || fail "more than one audio ad between full-screen ads"
import sys
segments = [0]
for line in open(sys.argv[1]):
    if "[Audio Ads] Audiomob SetPause: True" in line:
        segments.append(0)
    elif "[Audio Ads] Attempting to show" in line:
        segments[-1] += 1
assert max(segments) <= 1 and sum(segments) >= 1, segments
PY

# --- 2. No fill anywhere: the back-off.
cat >"$TMP/nofill.json" <<'JSON'
{"audioAds": {"odeeo": {"fillRate": 0}, "audiomob": {"fillRate": 0}}}
JSON
"$BIN" --headless --no-render --autoplay --frames 9600 --data-dir "$TMP/d2" --sdk-config "$TMP/nofill.json" \
    --log "$TMP/l2.txt" >"$TMP/out" 2>"$TMP/err" || fail "no-fill run exited with $?"
delays=$(sed -n 's/.*\[Audio Ads\] No available provider found, retrying in \([0-9]*\) seconds.*/\1/p' "$TMP/l2.txt" |
    head -n 7 | tr '\n' ' ')
[ "$delays" = "5 10 15 20 25 30 30 " ] || fail "back-off delays were '$delays'"
grep -q "Attempting to show" "$TMP/l2.txt" && fail "an audio ad was tried without any fill"

# --- 3. A misspelt key.
echo '{"audioAds": {"odeeo": {"fillrate": 1}}}' >"$TMP/bad.json"
"$BIN" --headless --no-render --frames 2 --data-dir "$TMP/d3" --sdk-config "$TMP/bad.json" >"$TMP/out" 2>"$TMP/err"
rc=$?
[ "$rc" = 2 ] || fail "a misspelt audio-ad key exited with $rc, not 2"
grep -q 'unknown key "audioAds.odeeo.fillrate"' "$TMP/err" || fail "the message does not name the key: $(cat "$TMP/err")"
echo "audio ads: ok ($name first, back-off $delays)"
