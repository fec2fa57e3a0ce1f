#!/usr/bin/env bash
# The HUD's retry button, pressed by a synthetic click through the real input path: the level is
# built again with the same number, the run counts one retry, and analytics holds a level start for
# each build and no level end (a retry reports none). A click beside the button retries nothing.
# The button sits at the top-right of the HUD, 110 and 290 reference units in from the corner of the
# 1080 x 1920 reference screen: its centre is (970, 1630).
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$TMP/out" 2>/dev/null
    echo "--- stderr (last lines)"; tail -n 30 "$TMP/err" 2>/dev/null
    exit 1
}

json_key() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2" 2>/dev/null
}

# Counts the analytics events of that name.
events() {
    python3 - "$1" "$2" <<'EOF'
import json, sys
n = 0
for line in open(sys.argv[1]):
    line = line.strip()
    if line and json.loads(line).get("call") == "LogEvent" and json.loads(line).get("name") == sys.argv[2]:
        n += 1
print(n)
EOF
}

# run NAME X Y: one headless run with a click at (X, Y) at frame 60, long enough afterwards for the
# analytics stand-in to write what it was sent.
run() {
    printf '[{"frame": 60, "click": [%s, %s]}]\n' "$2" "$3" >"$TMP/$1.json"
    "$BIN" --headless --no-render --frames 240 --size 540x960 --input-script "$TMP/$1.json" --data-dir "$TMP/$1" \
        --content "$SRC/content" --summary "$TMP/$1.summary" --log "$TMP/$1.log" >"$TMP/out" 2>"$TMP/err" \
        || fail "$1: springhand exited with $?"
}

run retry 970 1630
[ "$(grep -c '\[GameManager.CoStartLevel\] Level:1$' "$TMP/retry.log")" = 2 ] || fail "Level:1 not built twice"
grep -q '\[GameManager.CoStartLevel\] Level:2' "$TMP/retry.log" && fail "the retry advanced the level"
[ "$(json_key "$TMP/retry.summary" levelsRetried)" = 1 ] || fail "retried $(json_key "$TMP/retry.summary" levelsRetried), not 1"
[ "$(json_key "$TMP/retry.summary" levelsCleared)" = 0 ] || fail "a level counted as cleared"
[ "$(events "$TMP/retry/analytics.jsonl" level_start)" = 2 ] || fail "level_start sent $(events "$TMP/retry/analytics.jsonl" level_start) times, not 2"
[ "$(events "$TMP/retry/analytics.jsonl" level_end)" = 0 ] || fail "level_end sent for a retried level"
[ "$(json_key "$TMP/retry/SaveData/UserData/user_data.txt" level)" = 1 ] || fail "the save file no longer holds level 1"

# Control: the same click well left of the button retries nothing.
run miss 540 1630
[ "$(json_key "$TMP/miss.summary" levelsRetried)" = 0 ] || fail "a click beside the button retried the level"
[ "$(events "$TMP/miss/analytics.jsonl" level_start)" = 1 ] || fail "without a retry, level_start is not sent once"

echo "ok"
