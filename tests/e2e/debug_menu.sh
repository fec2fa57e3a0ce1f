#!/usr/bin/env bash
# The hidden tap command and the debug menus through the real executable: the full sequence of
# taps opens the full menu; the safe sequence opens the safe menu, after which the full sequence
# opens nothing; the menu's delete button empties the preferences and deletes the files directly
# in the data folder while the user record (in its subfolder) stays, so the next start draws a
# fresh hub record and keeps the level.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
DIR="$TMP/data"

fail() {
    echo "FAIL: $*"
    echo "--- log (last lines)"; tail -n 30 "$TMP/log" 2>/dev/null
    exit 1
}

run() {  # run <frames> <script or -> [more options]
    local frames=$1 script=$2
    shift 2
    local opts=(--headless --frames "$frames" --data-dir "$DIR" --content "$SRC/content" --log "$TMP/log")
    [[ "$script" != - ]] && opts+=(--input-script "$script")
    rm -f "$TMP/log"
    "$BIN" "${opts[@]}" "$@" >"$TMP/out" 2>"$TMP/err" || fail "springhand exited with $?"
}

# Taps in reference units: regions 1 (bottom left), 7 (top left), 9 (top right), 3 (bottom right),
# clear of the HUD's buttons.
R1='[180, 320]'; R7='[180, 1450]'; R9='[760, 1450]'; R3='[900, 320]'
taps() {  # taps <first frame> <region>...
    local f=$1 sep=""
    shift
    for r in "$@"; do printf '%s{"frame": %d, "click": %s}' "$sep" "$f" "$r"; sep=", "; f=$((f + 10)); done
}

# An unrelated tap first, then the full sequence: the menu opens at its last tap.
echo "[$(taps 60 "$R3" "$R1" "$R7" "$R9" "$R3")]" >"$TMP/full.json"
run 150 "$TMP/full.json"
grep -q "\[SystemService.ShowDebugMenu\] DebugMenu shown" "$TMP/log" || fail "the full sequence did not open the full menu"
grep -q "SafeDebugMenu shown" "$TMP/log" && fail "the full sequence opened the safe menu"

# The safe sequence, then the full one: only the safe menu.
echo "[$(taps 60 "$R9" "$R7" "$R1" "$R3"), $(taps 120 "$R1" "$R7" "$R9" "$R3")]" >"$TMP/safe.json"
rm -rf "$DIR"
run 200 "$TMP/safe.json"
grep -q "SafeDebugMenu shown" "$TMP/log" || fail "the safe sequence did not open the safe menu"
grep -q "\] DebugMenu shown" "$TMP/log" && fail "the full sequence still worked after the safe one"

# A cleared level, then the delete button of the full menu.
rm -rf "$DIR"
run 3000 - --autoplay --levels 1
[[ -f "$DIR/SaveData/UserData/user_data.txt" ]] || fail "no user record after a cleared level"
[[ -f "$DIR/prefs.json" && -f "$DIR/analytics.jsonl" ]] || fail "no preferences or analytics file to delete"
mkdir -p "$TMP/outside" && echo keep >"$TMP/outside/file" && ln -s "$TMP/outside" "$DIR/link"
echo "[$(taps 60 "$R1" "$R7" "$R9" "$R3"), {\"frame\": 120, \"click\": [540, 395]}]" >"$TMP/delete.json"
run 200 "$TMP/delete.json"
grep -q "saved data deleted" "$TMP/log" || fail "the delete button did nothing"
for f in prefs.json analytics.jsonl attribution.jsonl link; do
    [[ -e "$DIR/$f" || -L "$DIR/$f" ]] && fail "$f is still in the data folder"
done
[[ -f "$DIR/SaveData/UserData/user_data.txt" ]] || fail "the user record was deleted"
[[ -f "$TMP/outside/file" ]] || fail "a file outside the data folder was deleted"

# The next start: a fresh hub record with its groups drawn afresh, the level kept.
run 120 -
grep -q "^.*\[SystemService.ManualStart\] SaveData: $" "$TMP/log" || fail "the hub record was not empty at the next start"
grep -q "\[AbTest.OnAssign\]" "$TMP/log" || fail "the A/B groups were not drawn afresh"
grep -q "Level:2" "$TMP/log" || fail "the level was not kept"
echo "debug menu: ok"
