#!/usr/bin/env bash
# Autoplay on a level it cannot solve: the level is failed once its bound has passed (ten times
# its solution's length, or 120 s without a solution), keeps its number, and after three failures
# in a row the run ends with exit 1 naming the level; the summary counts the failures.
#  1. level 1 with a solution that presses where nothing is;
#  2. level 1 with no solution at all.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

json_key() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2" 2>/dev/null
}

# Rewrites the LevelSolution of content/Levels/Level_001.json: "miss" moves every press far away,
# "drop" removes the component.
damage() {
    python3 - "$TMP/content/Levels/Level_001.json" "$1" <<'PY'
import json, sys
path, how = sys.argv[1], sys.argv[2]
root = json.load(open(path))
def walk(o):
    comps = o.get("components", [])
    for c in comps:
        if c.get("type") == "LevelSolution":
            for d in c["fields"]["drags"]:
                d["press"] = [400.0, 400.0]
                d["path"] = [[401.0, 401.0]]
    if how == "drop":
        o["components"] = [c for c in comps if c.get("type") != "LevelSolution"]
    for ch in o.get("children", []):
        walk(ch)
walk(root)
json.dump(root, open(path, "w"))
PY
}

for how in miss drop; do
    rm -rf "$TMP/content" "$TMP/data"
    cp -r "$SRC/content" "$TMP/content"
    damage "$how"
    # --frames is only a safety net: three bounds of 120 s and their fail screens are ~23 000 frames.
    timeout 120 "$BIN" --headless --no-render --autoplay --frames 40000 --data-dir "$TMP/data" \
        --content "$TMP/content" --summary "$TMP/s.json" >"$TMP/out" 2>"$TMP/err"
    rc=$?
    [ "$rc" = 1 ] || fail "$how: exit $rc, expected 1"
    grep -q "^springhand: autoplay: level 1 failed 3 times in a row" "$TMP/err" || fail "$how: no line naming level 1"
    [ "$(json_key "$TMP/s.json" levelsFailed)" = 3 ] || fail "$how: summary counts $(json_key "$TMP/s.json" levelsFailed) failed, expected 3"
    [ "$(json_key "$TMP/s.json" levelsCleared)" = 0 ] || fail "$how: a level was cleared"
    [ "$(grep -c '\[AutoPlayer\] level 1 .*unsolved' "$TMP/err")" = 3 ] || fail "$how: not three failure lines in the log"
    grep -q '"level":1[,}]' "$TMP/data/SaveData/UserData/user_data.txt" || fail "$how: the failed level did not keep its number"
done
echo "PASS"
