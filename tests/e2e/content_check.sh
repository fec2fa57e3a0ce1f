#!/usr/bin/env bash
# springhand-content check on small fixture levels in a copy of the content: a good level passes
# and the check exits 0; a level that clears by itself fails its no-input run, a level without a
# LevelIdea that names a missing sprite fails for both, and the check exits 1 naming their files;
# a level whose title the text table lacks fails naming the title and its file; a game that
# outlives the time limit is killed and reported as hung.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
TOOL="$(dirname "$BIN")/tools/springhand-content"
[ -x "$TOOL" ] || fail "no springhand-content beside $BIN"
cp -r "$SRC/content" "$TMP/content"
cp "$SRC"/tests/data/tools/levels/*.json "$TMP/content/Levels/"

check() {
    "$TOOL" check --game "$BIN" --content "$TMP/content" --sizes 540x960 --jobs 4 "$@" >"$TMP/out" 2>"$TMP/err"
}
row() { grep "^Levels/$1 " "$TMP/out"; }
show() { echo "--- table"; cat "$TMP/out"; }

check Levels/Check_Good || { show; fail "the good level alone: exit $?, wanted 0"; }
row Check_Good | grep -qE 'no clear +clear +no clear +PASS$' || { show; fail "the good level's row"; }

check Levels/Check_Good Levels/Check_ClearsItself Levels/Check_Unmarked
rc=$?
[ "$rc" -eq 1 ] || { show; fail "fixtures with failing levels: exit $rc, wanted 1"; }
row Check_Good | grep -q 'PASS$' || { show; fail "the good level beside failing ones"; }
row Check_ClearsItself | grep -qE '^\S+ +.+ +540x960 +clear +clear +no clear +FAIL: clears with no input$' ||
    { show; fail "the self-clearing level's row"; }
row Check_Unmarked | grep -qE '^\S+ +- +540x960 .*FAIL: no LevelIdea; names missing Sprites/UI/Nope' ||
    { show; fail "the unmarked level's row"; }
grep -qx "FAIL $TMP/content/Levels/Check_ClearsItself.json" "$TMP/out" || { show; fail "the self-clearing file is not named"; }
grep -qx "FAIL $TMP/content/Levels/Check_Unmarked.json" "$TMP/out" || { show; fail "the unmarked file is not named"; }
grep -q "Check_Good.json" "$TMP/out" && { show; fail "the good file is named as failing"; }

# A good level under a title nobody has translated yet.
sed 's/"Put the candy in the box!"/"A title nobody translated"/' "$TMP/content/Levels/Check_Good.json" \
    >"$TMP/content/Levels/Check_Untranslated.json"
check Levels/Check_Untranslated
rc=$?
[ "$rc" -eq 1 ] || { show; fail "an untranslated title: exit $rc, wanted 1"; }
row Check_Untranslated | grep -qE 'no clear +clear +no clear +FAIL: title "A title nobody translated" has no ja, zh in Settings/Texts$' ||
    { show; fail "the untranslated level's row"; }
grep -qx "FAIL $TMP/content/Levels/Check_Untranslated.json" "$TMP/out" || { show; fail "the untranslated file is not named"; }

# A game that never ends its run: every one of its runs is killed at the limit.
printf '#!/bin/sh\nexec sleep 30\n' >"$TMP/stuck" && chmod +x "$TMP/stuck"
"$TOOL" check --game "$TMP/stuck" --content "$TMP/content" --sizes 540x960 --time-limit 0.5 Levels/Check_Good \
    >"$TMP/out" 2>"$TMP/err"
rc=$?
[ "$rc" -eq 1 ] && row Check_Good | grep -qE 'hung +hung +hung +FAIL: no input run hung and was killed' ||
    { show; fail "games past the time limit: exit $rc"; }
echo "content check: good level passes; self-clearing, unmarked, untranslated and hung levels fail"
