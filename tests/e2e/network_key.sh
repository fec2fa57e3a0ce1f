#!/usr/bin/env bash
# The development key N switches the network off and on again, through a scripted tap on each: while
# it is off the interstitial is retried every 2 s without a request going out; once it is on again a
# load goes out and no failure follows, and the level ends without the no-connection window.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"

fail() {
    echo "FAIL: $*"
    echo "--- log"; grep -v "Audio" "$TMP/log" 2>/dev/null | head -n 60
    exit 1
}

# Off at frame 20, before the mediation SDK is up; on again at frame 440 (7.3 s), just before level 1
# ends (7.7 s): debug keys only work inside a level, and an offline level end would wait for ever.
echo '[{"frame": 20, "key": "N"}, {"frame": 440, "key": "N"}]' >"$TMP/script.json"
timeout 120 "$BIN" --headless --no-render --dev --autoplay --levels 2 --data-dir "$TMP/data" \
    --input-script "$TMP/script.json" --log "$TMP/log" >"$TMP/out" 2>"$TMP/err" || fail "the run failed"

python3 - "$TMP/log" <<'PY' || fail "the log does not show the network going off and on again"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
def at(text):
    return [i for i, l in enumerate(lines) if text in l]
off, on = at("network forced off"), at("network forced on")
if len(off) != 1 or len(on) != 1 or off[0] > on[0]:
    sys.exit(f"off at {off}, on at {on}")
retries = [i for i in at("Interstitial Load Failed: 1 t=2") if off[0] < i < on[0]]
if len(retries) < 2:
    sys.exit(f"{len(retries)} two-second retries while offline")
if any(i > on[0] for i in at("Interstitial Load Failed")):
    sys.exit("a load failed after the network came back")
if not [i for i in at("LoadInterstitial") if i > on[0]]:
    sys.exit("no load went out after the network came back")
if at("NoConnection"):
    sys.exit("the no-connection window opened")
PY
echo "ok"
