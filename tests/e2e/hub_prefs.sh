#!/usr/bin/env bash
# The service hub's record across two headless runs: the first run saves its record under
# "Zelto.HyperCasual.SystemService.SaveData" in prefs.json and sends the A/B groups as the user
# property test_group_0 (analytics.jsonl); the second run keeps the same groups and first-open
# time and sends the same user property again.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
DIR="$TMP/data"

fail() {
    echo "FAIL: $*"
    echo "--- stderr (last lines)"; tail -n 30 "$TMP/err" 2>/dev/null
    echo "--- prefs.json"; cat "$DIR/prefs.json" 2>/dev/null
    exit 1
}

run() {
    "$BIN" --headless --frames 200 --data-dir "$DIR" --content "$SRC/content" >"$TMP/out" 2>"$TMP/err" \
        || fail "springhand exited with $?"
}

# Prints the hub's record (one JSON object) from prefs.json, or fails.
record() {
    python3 - "$DIR/prefs.json" <<'EOF'
import json, sys
prefs = json.load(open(sys.argv[1]))
text = prefs["Zelto.HyperCasual.SystemService.SaveData"]
rec = json.loads(text)
keys = ["totalPlayTime", "vibrationEnabled", "soundEnabled", "testGroupAssigned", "reviewRequested",
        "testGroupValues", "urpDpi", "msaa", "interstitialCount", "rewardedCount", "bannerCount",
        "firstOpenTime", "userData"]
assert list(rec.keys()) == keys, "fields out of order: %s" % list(rec.keys())
assert rec["testGroupAssigned"] is True, "groups not assigned"
assert rec["testGroupValues"] == ["levelList_2023-04-10-1"], rec["testGroupValues"]
assert rec["msaa"] in (1, 2, 4), rec["msaa"]
assert rec["urpDpi"] > 0, rec["urpDpi"]
print(json.dumps(rec))
EOF
}

# Counts SetUserProperty lines for test_group_0 with the drawn group.
user_properties() {
    python3 - "$DIR/analytics.jsonl" <<'EOF'
import json, sys
n = 0
for line in open(sys.argv[1]):
    line = line.strip()
    if not line:
        continue
    j = json.loads(line)
    if j.get("call") == "SetUserProperty" and j.get("name") == "test_group_0" \
            and j.get("value") == "levelList_2023-04-10-1" and not j.get("dropped"):
        n += 1
print(n)
EOF
}

command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read the JSON files"

run
[ -f "$DIR/prefs.json" ] || fail "no prefs.json in the data folder"
FIRST=$(record) || fail "the hub's record is missing or wrong after the first run"
[ -f "$DIR/analytics.jsonl" ] || fail "no analytics.jsonl in the data folder"
[ "$(user_properties)" = "1" ] || fail "test_group_0 was not sent once as a user property in the first run"

run
SECOND=$(record) || fail "the hub's record is missing or wrong after the second run"
OPEN1=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["firstOpenTime"])' "$FIRST")
OPEN2=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["firstOpenTime"])' "$SECOND")
[ -n "$OPEN1" ] || fail "no firstOpenTime"
[ "$OPEN1" = "$OPEN2" ] || fail "firstOpenTime changed between runs: $OPEN1 / $OPEN2"
[ "$(user_properties)" = "2" ] || fail "test_group_0 was not sent again in the second run"

echo "PASS: the hub's record survives restarts and its groups are sent on every start"
