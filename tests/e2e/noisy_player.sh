#!/usr/bin/env bash
# Autoplay as a person (--skill):
#  1. at skill 1 the run is today's autoplay: the same log and the same save file;
#  2. the noise is seeded: the same seed gives the same run, level by level;
#  3. a level its solution cannot clear is retried (not failed) once a try runs out of time, given
#     up after --max-tries by the "next level" path, and the run goes on with the next level; the
#     summary tells each level's tries and result.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

# Prints a value of a JSON file picked by a Python expression over `j`.
json() {
    python3 -c 'import json, sys; j = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2" 2>/dev/null
}

# run NAME ARGS...: one headless autoplay run into its own data folder, log and summary.
run() {
    local name=$1
    shift
    "$BIN" --headless --no-render --autoplay --frames 60000 --data-dir "$TMP/$name" --log "$TMP/$name.log" \
        --summary "$TMP/$name.json" "$@" >"$TMP/out" 2>"$TMP/err" || fail "$name: springhand exited with $?"
}

# --- 1. Skill 1 is the authored drags, frame for frame.
run plain --levels 4
run skill1 --levels 4 --skill 1
cmp -s "$TMP/plain.log" "$TMP/skill1.log" || fail "skill 1 logs differently: $(diff "$TMP/plain.log" "$TMP/skill1.log" | head -5)"
for key in frames levelsCleared levelsRetried levelsFailed; do
    [ "$(json "$TMP/plain.json" "j['$key']")" = "$(json "$TMP/skill1.json" "j['$key']")" ] || fail "skill 1: $key differs"
done
cmp -s "$TMP/plain/SaveData/UserData/user_data.txt" "$TMP/skill1/SaveData/UserData/user_data.txt" || fail "skill 1: save differs"
# The level built in the frame the run ends in (no ad between) is listed as unfinished: leave it out.
[ "$(json "$TMP/skill1.json" "[(p['level'], p['tries'], p['result']) for p in j['levels'] if p['result'] != 'unfinished']")" = \
  "[(1, 1, 'cleared'), (2, 1, 'cleared'), (3, 1, 'cleared'), (4, 1, 'cleared')]" ] \
    || fail "skill 1: levels $(json "$TMP/skill1.json" "j['levels']")"
json "$TMP/plain.json" "'levels' in j" | grep -q False || fail "a run without --skill lists levels"

# --- 2. The same seed, the same person.
run a --levels 3 --skill 0.2 --seed 9
run b --levels 3 --skill 0.2 --seed 9
[ "$(json "$TMP/a.json" "(j['frames'], j['levels'])")" = "$(json "$TMP/b.json" "(j['frames'], j['levels'])")" ] \
    || fail "seed 9 played two ways: $(json "$TMP/a.json" "j['levels']") / $(json "$TMP/b.json" "j['levels']")"
[ "$(json "$TMP/a.json" "j['frames']")" != "$(json "$TMP/plain.json" "j['frames']")" ] || fail "skill 0.2 played as skill 1"

# --- 3. Level 1's solution presses beside every body: each try runs out of time (35.6 s).
cp -r "$SRC/content" "$TMP/content"
python3 - "$TMP/content/Levels/Level_001.json" <<'PY'
import json, sys
root = json.load(open(sys.argv[1]))
def walk(o):
    for c in o.get("components", []):
        if c.get("type") == "LevelSolution":
            for d in c["fields"]["drags"]:
                d["press"] = [d["press"][0] + 4.0, d["press"][1] + 4.0]
    for ch in o.get("children", []):
        walk(ch)
walk(root)
json.dump(root, open(sys.argv[1], "w"))
PY
run miss --levels 2 --skill 0 --max-tries 3 --content "$TMP/content"
[ "$(json "$TMP/miss.json" "[(p['level'], p['tries'], p['result']) for p in j['levels']][:2]")" = \
  "[(1, 3, 'given up'), (2, 1, 'cleared')]" ] || fail "miss: levels $(json "$TMP/miss.json" "j['levels']")"
[ "$(json "$TMP/miss.json" "j['levelsFailed']")" = 0 ] || fail "miss: a try was failed, not retried"
# Two retries by the HUD's button, one more as the level is given up.
[ "$(json "$TMP/miss.json" "j['levelsRetried']")" = 3 ] || fail "miss: retried $(json "$TMP/miss.json" "j['levelsRetried']")"
[ "$(grep -c '\[AutoPlayer\] level 1 try [0-9] not cleared after 35 s' "$TMP/miss.log")" = 3 ] || fail "miss: no three try lines"
grep -q '\[AutoPlayer\] level 1 not cleared in 3 tries: given up' "$TMP/miss.log" || fail "miss: no give-up line"
grep -q 'retry button did not answer' "$TMP/miss.log" && fail "miss: the retry button was not tapped"
seconds=$(json "$TMP/miss.json" "j['levels'][0]['seconds']")
python3 -c "import sys; sys.exit(not 3 * 35.5 < $seconds < 3 * 36)" || fail "miss: level 1 took $seconds s in play"
[ "$(json "$TMP/miss/SaveData/UserData/user_data.txt" "j['level']")" = 3 ] || fail "miss: the save holds level $(json "$TMP/miss/SaveData/UserData/user_data.txt" "j['level']")"
echo "ok"
