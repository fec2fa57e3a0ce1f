#!/usr/bin/env bash
# Real-window test: springhand's one-button test screen under Xvfb, driven by a real mouse through
# xdotool. A click beside the button must do nothing; a click on the button must print
# "button clicked". Skips (exit 0) only when Xvfb is not installed.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed; the real-window click test needs it"
    exit 0
fi
command -v xdotool >/dev/null 2>&1 || { echo "FAIL: xdotool is not installed"; exit 1; }

XVFB_PID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- springhand stdout"; cat "$TMP/out" 2>/dev/null
    echo "--- springhand stderr"; tail -n 40 "$TMP/err" 2>/dev/null
    exit 1
}

# Wait up to $2 seconds for the text $1 in springhand's output.
wait_for() {
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        grep -q "$1" "$TMP/out" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display itself and tells us its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for ((i = 0; i < 100; i++)); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$TMP/display")"
unset WAYLAND_DISPLAY

mkdir -p "$TMP/data"
"$BIN" --ui-test --size 540x960 --data-dir "$TMP/data" --content "$SRC/content" >"$TMP/out" 2>"$TMP/err" &
GAME_PID=$!

wait_for "ui test ready" 30 || fail "the test screen did not come up"
WID=$(timeout 10 xdotool search --sync --onlyvisible --name "Spring Hand" | head -n 1)
[ -n "$WID" ] || fail "no window named \"Spring Hand\" on $DISPLAY"
eval "$(xdotool getwindowgeometry --shell "$WID")"
echo "window $WID at $X,$Y size ${WIDTH}x${HEIGHT}"

# Beside the button (near the lower-left corner): nothing may happen.
xdotool mousemove --window "$WID" 40 $((HEIGHT - 40))
sleep 0.3
xdotool click 1
sleep 1
grep -q "button clicked" "$TMP/out" && fail "a click beside the button reached it"

# On the button (the centre of the window).
xdotool mousemove --window "$WID" $((WIDTH / 2)) $((HEIGHT / 2))
sleep 0.3
xdotool click 1
wait_for "button clicked" 10 || fail "the click on the button did not reach it"

# The test screen quits after the click.
for ((i = 0; i < 100; i++)); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "springhand did not quit after the click"; fi
wait "$GAME_PID"
RC=$?
GAME_PID=""
[ "$RC" -eq 0 ] || fail "springhand exited with $RC"
echo "PASS: a real mouse click reached the button"
