#!/usr/bin/env bash
# Usage errors of springhand: every one exits with 2 and prints exactly one line on stderr that
# names the option and the form it expects; --help and --version exit with 0, and the help shows
# real placeholders, the controls and the default data folder.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
failures=0

# case "TEXT EXPECTED ON STDERR" ARGS...
case_() {
    local want=$1
    shift
    "$BIN" "$@" --data-dir "$TMP/data" --content "$SRC/content" >"$TMP/out" 2>"$TMP/err" </dev/null
    local rc=$? lines
    lines=$(wc -l <"$TMP/err")
    if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$want" "$TMP/err"; then
        echo "FAIL: springhand $* -> exit $rc, $lines line(s): $(head -c 300 "$TMP/err")  (wanted exit 2 and \"$want\")"
        failures=$((failures + 1))
    else
        printf '%-40s 2  %s\n' "$*" "$(cat "$TMP/err")"
    fi
}

case_ '--dpi: expected a number D from 1 to 10000' --headless --dpi nan
case_ '--dpi: expected a number D from 1 to 10000' --headless --dpi 0
case_ '--dpi: expected a number D from 1 to 10000' --headless --dpi inf
case_ '--size: expected WxH' --headless --size 540
case_ '--size: expected WxH' --headless --size 10x10
case_ '--size: expected WxH' --headless --size 540x960x2
case_ '--frames: expected a whole number N' --headless --frames -1
case_ '--frames: expected a whole number N' --headless --frames 1.5
case_ '--levels: expected a whole number N' --headless --levels abc
case_ '--seed: expected a whole number N from 0 to 4294967295' --headless --seed 4294967296
case_ '--seed: expected a whole number N' --headless --seed -3
case_ '--screenshot-frame: expected a whole number N' --headless --screenshot "$TMP/a.png" --screenshot-frame x
case_ '--screenshot-frame N needs --screenshot FILE' --headless --screenshot-frame 3
case_ '--screenshot needs drawing' --no-render --screenshot "$TMP/a.png"
case_ '--fullscreen needs a window' --no-render --fullscreen
case_ '--content: expected an existing folder DIR' --headless --content "$TMP/missing"
case_ '--sdk-config: expected an existing file FILE' --headless --sdk-config "$TMP/missing.json"
case_ '--input-script: expected an existing file FILE' --headless --input-script "$TMP/missing.json"
case_ '--skill: expected a number S from 0 to 1' --headless --autoplay --skill 1.5
case_ '--skill: expected a number S from 0 to 1' --headless --autoplay --skill nan
case_ '--skill S needs --autoplay' --headless --skill 0.5
case_ '--max-tries N needs --skill S' --headless --autoplay --max-tries 3
case_ '--max-tries: expected a whole number N of 1 or more' --headless --autoplay --skill 0.5 --max-tries 0
case_ '--bogus' --headless --bogus
case_ '--frames' --headless --frames
case_ 'unexpected-positional' --headless unexpected-positional

"$BIN" --help >"$TMP/help" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: --help exited with $rc"; failures=$((failures + 1)); }
for want in "--size WxH" "--data-dir DIR" "--sdk-config FILE" "--frames N" "Controls:" "Esc" "F11" \
    "data folder" "log"; do
    grep -qF -- "$want" "$TMP/help" || { echo "FAIL: --help does not show \"$want\""; failures=$((failures + 1)); }
done
grep -q "TEXT\|INT\|FLOAT" "$TMP/help" && { echo "FAIL: --help shows a type name where a placeholder is meant"; failures=$((failures + 1)); }
"$BIN" --version >"$TMP/version" 2>&1 || { echo "FAIL: --version did not exit with 0"; failures=$((failures + 1)); }
grep -q "^springhand " "$TMP/version" || { echo "FAIL: --version printed $(cat "$TMP/version")"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "ok"
