#!/usr/bin/env bash
# Ads through the real executable, with the SDK settings of tests/data/sdk:
#  1. default settings, 30 levels: interstitials are shown and closed by autoplay, no slot in the
#     first 30 s and none within 30 s of the last, interstitialCount counts the slots, and the
#     impressions reach analytics.jsonl ("ad_impression" with its six parameters, "ze_revenue")
#     and attribution.jsonl (ad-revenue records);
#  2. fill rate 0: retries after 2, 4, 8, 16, 32, 64, 64 s and "ze_interstitial_not_ready" at
#     every slot;
#  3. offline: a retry every 2 s;
#  4. an ad that never reports closing: autoplay taps the emergency next button once it shows,
#     5 s into the ad, and the next level starts;
#  5. country "cn": analytics starts with the China flag and sends nothing;
#  6. no consent in the GDPR region: the consent dialog is needed;
#  7. a misspelt section or key in the settings is a usage error naming it.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
CFG="$SRC/tests/data/sdk"

# run NAME ARGS...: a headless autoplay run with its own data folder and log.
run() {
    local name=$1; shift
    "$BIN" --headless --no-render --autoplay --content "$SRC/content" --data-dir "$TMP/$name" \
        --log "$TMP/$name.log" "$@" >"$TMP/out" 2>"$TMP/err" || fail "$name: springhand exited with $?"
}

# --- 1. Default settings.
run default --levels 30
python3 - "$TMP/default" "$TMP/default.log" <<'PY' || fail "default run (above)"
import json, re, sys
folder, log = sys.argv[1], open(sys.argv[2]).read().splitlines()
slots, done, gaps = 0, 0, []
open_slot = False
for line in log:
    m = re.search(r"\[AdData.IsShowInterstitial\] (True|False) = ([0-9.E+-]+) > 30", line)
    if m:
        gaps.append((m.group(1) == "True", float(m.group(2))))
        if m.group(1) == "True":
            slots += 1
            open_slot = True
    elif "[GameManager.CoStartLevel]" in line and open_slot:
        done += 1
        open_slot = False
assert slots >= 5, "only %d interstitial slots in 30 levels" % slots
for shown, elapsed in gaps:
    assert shown == (elapsed > 30), "slot decision %s at %.2f s" % (shown, elapsed)
taps = [l for l in log if "[AutoPlayer] taps CloseButton" in l]
assert len(taps) >= done, "%d ads closed with their close button, %d slots" % (len(taps), done)
rec = json.loads(json.load(open(folder + "/prefs.json"))["Zelto.HyperCasual.SystemService.SaveData"])
assert rec["interstitialCount"] == done, "interstitialCount %d, slots completed %d" % (rec["interstitialCount"], done)
events = [json.loads(l) for l in open(folder + "/analytics.jsonl")]
imps = [e for e in events if e.get("name") == "ad_impression" and e["parameters"]["ad_platform"] == "AppLovin"]
# Audio ads report their own impressions beside the full-screen ones.
audio = [e for e in events if e.get("name") == "ad_impression" and e["parameters"]["ad_platform"] == "AudioAdsMediation"]
assert audio, "no audio-ad impression in 30 levels"
inter = [e for e in imps if e["parameters"]["ad_format"] == "INTER"]
assert len(inter) >= done, "%d interstitial impressions for %d slots" % (len(inter), done)
for e in imps:
    assert list(e["parameters"]) == ["ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"], e
    assert e["parameters"]["ad_platform"] == "AppLovin" and e["parameters"]["currency"] == "USD", e
rev = [e for e in events if e.get("name") == "ze_revenue"]
assert any(e["parameters"]["placement"] == "interstitial" for e in rev), "no interstitial ze_revenue"
assert all(e["parameters"]["revenue"] > 0 for e in rev)
assert any(e["parameters"]["placement"] == "odeeo" for e in rev) or any(e["parameters"]["placement"] == "audiomob" for e in rev), "no audio-ad ze_revenue"
att = [json.loads(l) for l in open(folder + "/attribution.jsonl")]
money = [a for a in att if a.get("call") == "TrackAdRevenue" and a["source"] == "applovin_max_sdk"]
assert len(money) == len(imps), "%d revenue records for %d impressions" % (len(money), len(imps))
assert all(a["source"] == "applovin_max_sdk" and a["currency"] == "USD" for a in money)
print("default: %d slots, %d interstitial impressions, %d revenue records" % (done, len(inter), len(money)))
PY

# --- 2. No fill.
run nofill --sdk-config "$CFG/ads_no_fill.json" --frames 14000
got=$(grep -o 'Interstitial Load Failed: [0-9]* t=[0-9]*' "$TMP/nofill.log" | head -7 | sed 's/.*t=//' | tr '\n' ' ')
[ "$got" = "2 4 8 16 32 64 64 " ] || fail "no-fill retry delays: $got"
slots=$(grep -c 'IsShowInterstitial\] True' "$TMP/nofill.log")
notready=$(grep -c '"name":"ze_interstitial_not_ready"' "$TMP/nofill/analytics.jsonl")
[ "$slots" -ge 3 ] && [ "$notready" = "$slots" ] || fail "$slots slots but $notready ze_interstitial_not_ready events"
grep -q '"ad_format":"INTER"' "$TMP/nofill/analytics.jsonl" && fail "an interstitial impression without fill"
# A slot without an ad still counts.
count=$(python3 -c 'import json, sys; print(json.loads(json.load(open(sys.argv[1]))["Zelto.HyperCasual.SystemService.SaveData"])["interstitialCount"])' "$TMP/nofill/prefs.json")
[ "$count" = "$slots" ] || fail "no fill: interstitialCount $count for $slots slots"

# --- 3. Offline: every retry is the first failure again, 2 s later.
run offline --offline --frames 1800
n=$(grep -c 'Interstitial Load Failed: 1 t=2$' "$TMP/offline.log")
[ "$n" -ge 10 ] || fail "offline: $n retries of 2 s in 30 s"
tail -n +1 "$TMP/offline.log" | grep -o 'Interstitial Load Failed: [0-9]* t=[0-9]*' | tail -5 | grep -vq ': 1 t=2' \
    && fail "offline: the last retries are not all after 2 s"

# --- 4. Never closes.
run neverclose --sdk-config "$CFG/ads_never_close.json" --levels 6
grep -q 'closed without reporting it' "$TMP/neverclose.log" || fail "never-close: no ad lost its close report"
tap=$(grep -m1 -o '\[AutoPlayer\] taps EmergencyNextButton after [0-9.]* s' "$TMP/neverclose.log") \
    || fail "never-close: the emergency next button was never tapped"
secs=${tap##*after }; secs=${secs% s}
python3 -c "import sys; s=float(sys.argv[1]); sys.exit(0 if 5.0 <= s < 7.0 else 1)" "$secs" \
    || fail "never-close: emergency button tapped after $secs s"
grep -A40 'taps EmergencyNextButton' "$TMP/neverclose.log" | grep -q '\[GameManager.CoStartLevel\]' \
    || fail "never-close: no level started after the emergency button"

# --- 5. China.
run china --sdk-config "$CFG/ads_china.json" --frames 600
grep -q 'CountryCode: CN isInChina=True' "$TMP/china.log" || fail "china: no China country line"
grep -q 'FirebaseManager() IsInChina() == true. skip all.' "$TMP/china.log" || fail "china: analytics not started with the flag"
grep -q '"call":"LogEvent"' "$TMP/china/analytics.jsonl" 2>/dev/null && fail "china: analytics sent events"

# --- 6. No consent in the GDPR region.
run gdpr --sdk-config "$CFG/ads_gdpr_no_consent.json" --frames 300
grep -q 'ConsentDialogState: Gdpr' "$TMP/gdpr.log" || fail "gdpr: no consent-dialog state line"

# --- 7. Misspelt settings.
for f in ads_misspelt_key ads_misspelt_section; do
    "$BIN" --headless --no-render --frames 1 --data-dir "$TMP/$f" --sdk-config "$CFG/$f.json" >"$TMP/out" 2>"$TMP/err"
    rc=$?
    [ "$rc" = 2 ] || fail "$f: exit $rc, not 2"
    case $f in
        ads_misspelt_key) grep -q '"mediation.interstitial.filRate"' "$TMP/err" || fail "$f: key not named" ;;
        *) grep -q '"mediaton"' "$TMP/err" || fail "$f: section not named" ;;
    esac
    grep -q '0.25' "$TMP/err" && fail "$f: the value is in the message"
done
# --- The mediation start-up's own hidden tap sequence (bottom right, top right, top left, bottom
# left of the 3 x 3 grid) opens the mediation debugger; a near miss does not.
cat >"$TMP/taps.json" <<'JSON'
[{"frame": 200, "click": [900, 300]}, {"frame": 210, "click": [900, 1500]},
 {"frame": 220, "click": [150, 1500]}, {"frame": 230, "click": [150, 300]}]
JSON
"$BIN" --headless --no-render --frames 260 --content "$SRC/content" --data-dir "$TMP/dbg" --log "$TMP/dbg.log" \
    --input-script "$TMP/taps.json" >"$TMP/out" 2>"$TMP/err" || fail "debugger run exited with $?"
grep -q "\[Mediation\] the mediation debugger shows" "$TMP/dbg.log" || fail "the hidden sequence did not open the debugger"
sed -i 's/\[150, 300\]/[540, 300]/' "$TMP/taps.json"
"$BIN" --headless --no-render --frames 260 --content "$SRC/content" --data-dir "$TMP/dbg2" --log "$TMP/dbg2.log" \
    --input-script "$TMP/taps.json" >"$TMP/out" 2>"$TMP/err" || fail "second debugger run exited with $?"
grep -q "\[Mediation\] the mediation debugger shows" "$TMP/dbg2.log" && fail "a wrong last tap opened the debugger"
echo "ads: ok"
