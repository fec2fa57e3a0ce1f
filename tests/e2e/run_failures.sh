#!/usr/bin/env bash
# Runs that cannot go on must end with one clear line and a non-zero exit, never hang or report
# success:
#  1. a data folder that is a file: the first save fails during start-up -> exit 1;
#  2. garbled render-pipeline settings (content/Settings/Rendering), none left to choose -> exit 1;
#  3. --screenshot into a folder that does not exist -> non-zero;
#  4. --screenshot-frame past the last frame of the run -> non-zero;
#  5. an input-script frame too large to count to is refused (exit 2), not wrapped.
# Start-up failures run without --frames: a hang shows as the timeout's exit code 124.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

# Runs springhand with a time limit; sets RC.
run() {
    timeout 60 "$BIN" --headless "$@" >"$TMP/out" 2>"$TMP/err"
    RC=$?
}

# --- 1. The data folder is a file.
touch "$TMP/not-a-folder"
run --data-dir "$TMP/not-a-folder" --content "$SRC/content"
[ "$RC" = 1 ] || fail "a data folder that is a file: exit $RC, expected 1"
grep -q "^springhand: start-up failed: .*not-a-folder" "$TMP/err" || fail "no start-up line naming the data folder"

# --- 2. Garbled render-pipeline settings.
cp -r "$SRC/content" "$TMP/content"
for f in "$TMP"/content/Settings/Rendering/*.json; do echo '{"renderScale": [[' >"$f"; done
run --data-dir "$TMP/d2" --content "$TMP/content"
[ "$RC" = 1 ] || fail "garbled render-pipeline settings: exit $RC, expected 1"
grep -q "^springhand: start-up failed: " "$TMP/err" || fail "no start-up line for the garbled settings"
grep -q "UrpHigh.json" "$TMP/err" || fail "the garbled files are not named"

# --- 3. A screenshot into a missing folder.
run --frames 5 --data-dir "$TMP/d3" --content "$SRC/content" --screenshot "$TMP/missing/shot.png"
[ "$RC" != 0 ] || fail "a screenshot into a missing folder exited 0"
grep -q "^--screenshot: " "$TMP/err" || fail "no --screenshot line"

# --- 4. A screenshot frame the run never reaches.
run --frames 5 --data-dir "$TMP/d4" --content "$SRC/content" --screenshot "$TMP/late.png" --screenshot-frame 50
[ "$RC" != 0 ] || fail "a screenshot frame past the last frame exited 0"
grep -q "^--screenshot: " "$TMP/err" || fail "no --screenshot line for the late frame"
[ ! -e "$TMP/late.png" ] || fail "a screenshot was written for a frame never drawn"

# --- 5. An input-script frame near 2^63.
echo '[{"frame": 9223372036854775807, "click": [540, 960]}]' >"$TMP/script.json"
run --frames 5 --data-dir "$TMP/d5" --content "$SRC/content" --input-script "$TMP/script.json"
[ "$RC" = 2 ] || fail "an input-script frame near 2^63: exit $RC, expected 2"
grep -q "^--input-script: .*step 0" "$TMP/err" || fail "the input-script step is not named"

echo "PASS"
