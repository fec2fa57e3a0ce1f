#!/usr/bin/env bash
# Autoplay over the whole level list and what the save file carries between runs:
#  1. the N levels of the default list are cleared by their solutions, none fails, and the save file
#     holds level N + 1;
#  2. a second run continues at level N + 1, and the list wraps: it plays the first playable
#     template (its play time, deterministic in headless runs, is that of level 1), N + 2 the second;
#     (and a run of 2N goes round the list twice, clearing every level both times);
#  3. a save file that is not JSON is kept as user_data.txt.bad and the run starts at level 1;
#  4. a content root without its default level list stops with a non-zero exit and a message.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
DIR="$TMP/data"
# The playable templates of the default list (its first entry is not played).
N=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["components"][0]["fields"]["levels"]) - 1)' \
    "$SRC/content/LevelList/2023-04-10-1.json")
[ "$N" -ge 2 ] 2>/dev/null || { echo "FAIL: cannot read the default level list"; exit 1; }
FRAMES=$((N * 4000))
SAVE="$DIR/SaveData/UserData/user_data.txt"

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$TMP/out" 2>/dev/null
    echo "--- stderr (last lines)"; tail -n 30 "$TMP/err" 2>/dev/null
    exit 1
}

# Prints one key of a JSON file.
json_key() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2" 2>/dev/null
}

# The play times of the cleared levels of a log, one per line ("LevelEnd: t=7.683 ...").
level_times() {
    sed -n 's/.*LevelEnd: t=\([0-9.]*\).*/\1/p' "$1"
}

# --- 1. The whole list.
"$BIN" --headless --no-render --autoplay --levels "$N" --frames "$FRAMES" --data-dir "$DIR" \
    --summary "$TMP/s1.json" --log "$TMP/l1.txt" >"$TMP/out" 2>"$TMP/err" || fail "first run exited with $?"
[ "$(json_key "$TMP/s1.json" levelsCleared)" = "$N" ] || fail "cleared $(json_key "$TMP/s1.json" levelsCleared) of $N"
[ "$(json_key "$TMP/s1.json" levelsFailed)" = 0 ] || fail "failed levels: $(json_key "$TMP/s1.json" levelsFailed)"
[ "$(json_key "$TMP/s1.json" levelsRetried)" = 0 ] || fail "retried levels: $(json_key "$TMP/s1.json" levelsRetried)"
grep -q "cleared $N, failed 0" "$TMP/out" || fail "the summary line does not show $N cleared, 0 failed"
[ "$(json_key "$SAVE" level)" = $((N + 1)) ] || fail "save file holds level $(json_key "$SAVE" level), not $((N + 1)): $(cat "$SAVE")"
mapfile -t T1 < <(level_times "$TMP/l1.txt")
[ "${#T1[@]}" = "$N" ] || fail "${#T1[@]} level-end lines in the first run's log, not $N"
order=$(grep -o '\[GameManager.CoStartLevel\] Level:[0-9]*' "$TMP/l1.txt" | head -"$N" | sed 's/.*://' | tr '\n' ' ')
[ "$order" = "$(seq -s ' ' 1 "$N") " ] || fail "levels did not start in order: $order"
# Level 1's time must single out its template for the wrap check below.
[ "$(printf '%s\n' "${T1[@]}" | grep -cx "${T1[0]}")" = 1 ] || fail "level 1's play time ${T1[0]} is not unique"

# --- 1b. Twice round the list in one run: every replayed template clears again, first time (a level
# that ended mid-drag must not leave the finger down for the next one).
"$BIN" --headless --no-render --autoplay --levels $((2 * N)) --frames $((2 * FRAMES)) --data-dir "$TMP/twice" \
    --summary "$TMP/s48.json" --log "$TMP/l48.txt" >"$TMP/out" 2>"$TMP/err" || fail "$((2 * N))-level run exited with $?"
[ "$(json_key "$TMP/s48.json" levelsCleared)" = $((2 * N)) ] || fail "cleared $(json_key "$TMP/s48.json" levelsCleared) of $((2 * N))"
[ "$(json_key "$TMP/s48.json" levelsFailed)" = 0 ] || fail "the $((2 * N))-level run failed $(json_key "$TMP/s48.json" levelsFailed)"
# A lost first press shows as a solution played again; some levels have random gimmicks (corn pops),
# so their times differ between the rounds, but every level clears on its solution's first pass.
again=$(grep -c "its solution did not clear; playing it again" "$TMP/l48.txt" "$TMP/l1.txt" | awk -F: '{ s += $2 } END { print s }')
[ "$again" = 0 ] || fail "solutions that did not clear at the first pass: $(grep -h "playing it again" "$TMP/l48.txt" "$TMP/l1.txt" | head -5)"

# --- 2. The next run continues where the save file left off and wraps round the list.
"$BIN" --headless --no-render --autoplay --levels 2 --frames "$FRAMES" --data-dir "$DIR" \
    --summary "$TMP/s2.json" --log "$TMP/l2.txt" >"$TMP/out" 2>"$TMP/err" || fail "second run exited with $?"
first=$(grep -m1 -o '\[GameManager.CoStartLevel\] Level:[0-9]*' "$TMP/l2.txt")
[ "$first" = "[GameManager.CoStartLevel] Level:$((N + 1))" ] || fail "second run started with \"$first\""
[ "$(json_key "$TMP/s2.json" levelsCleared)" = 2 ] || fail "second run cleared $(json_key "$TMP/s2.json" levelsCleared) of 2"
mapfile -t T2 < <(level_times "$TMP/l2.txt")
[ "${T2[0]:-}" = "${T1[0]}" ] || fail "level $((N + 1)) took ${T2[0]:-?} s, level 1 ${T1[0]} s: not the first playable template"
[ "${T2[1]:-}" = "${T1[1]}" ] || fail "level $((N + 2)) took ${T2[1]:-?} s, level 2 ${T1[1]} s: not the second template"
[ "$(json_key "$SAVE" level)" = $((N + 3)) ] || fail "save file holds level $(json_key "$SAVE" level) after two more, not $((N + 3))"

# --- 3. A broken save file is kept aside, not lost, and play starts over.
BROKEN="$TMP/broken"
mkdir -p "$BROKEN/SaveData/UserData"
printf '{"level": 7, truncated' >"$BROKEN/SaveData/UserData/user_data.txt"
"$BIN" --headless --no-render --frames 30 --data-dir "$BROKEN" --log "$TMP/l3.txt" >"$TMP/out" 2>"$TMP/err" \
    || fail "run over a broken save file exited with $?"
[ "$(cat "$BROKEN/SaveData/UserData/user_data.txt.bad" 2>/dev/null)" = '{"level": 7, truncated' ] \
    || fail "user_data.txt.bad does not hold the broken text"
first=$(grep -m1 -o '\[GameManager.CoStartLevel\] Level:[0-9]*' "$TMP/l3.txt")
[ "$first" = "[GameManager.CoStartLevel] Level:1" ] || fail "run over a broken save started with \"$first\""
[ "$(json_key "$BROKEN/SaveData/UserData/user_data.txt" level)" = 1 ] || fail "the fresh save file is not level 1"

# --- 4. No default level list: the start-up cannot complete and says why.
CONTENT="$TMP/content"
mkdir -p "$CONTENT"
for entry in "$SRC"/content/*; do
    [ "$(basename "$entry")" = LevelList ] || cp -r "$entry" "$CONTENT/"
done
"$BIN" --headless --no-render --frames 30 --data-dir "$TMP/nolist" --content "$CONTENT" >"$TMP/out" 2>"$TMP/err"
rc=$?
[ "$rc" != 0 ] || fail "a content root without LevelList/ exited with 0"
grep -q "no playable level list" "$TMP/err" || fail "no message about the missing level list"
grep -q 'LevelList/2023-04-10-1' "$TMP/err" || fail "the message does not name the default list"

echo "ok"
