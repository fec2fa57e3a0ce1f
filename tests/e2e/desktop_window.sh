#!/usr/bin/env bash
# The game as a desktop program, in a real window under Xvfb (1366 x 768, with the openbox window
# manager) driven by xdotool:
#   - without vsync, 300 frames take 5 s (the loop is paced at 60 frames per second);
#   - idle in a level, after three cleared levels (the scaler raising quality after each), the
#     whole process uses at most 35 % of one core over 10 s; with the window unmapped, under 5 %;
#   - resized to 1000 x 600 the picture is pillarboxed in the sky colour, and a click at the retry
#     button's place on screen reaches it (a click where a stretched picture would put it does not);
#   - Escape asks, and a second Escape quits with 0; --fullscreen fills the screen, F11 leaves it.
# SH_WINDOW_SHOTS=DIR keeps the screenshots there. Skips (exit 0) only when Xvfb is not installed.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed; the desktop window test needs it"
    exit 0
fi
for tool in xdotool xprop openbox import convert; do
    command -v $tool >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/setup-deps --test)"; exit 1; }
done

# Under the sanitizers every frame costs several times more: the figures are printed, not held.
TIMED=1
ldd "$BIN" 2>/dev/null | grep -q "libasan\|libubsan" && TIMED=0

XVFB_PID=""
WM_PID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- springhand log (last lines)"; tail -n 40 "$TMP/err" 2>/dev/null
    exit 1
}

# wait_for TEXT SECONDS [COUNT]: until the log holds TEXT at least COUNT times.
wait_for() {
    local i need=${3:-1}
    for ((i = 0; i < $2 * 10; i++)); do
        [ "$(grep -c -- "$1" "$TMP/err" 2>/dev/null)" -ge "$need" ] && return 0
        sleep 0.1
    done
    return 1
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# cpu_percent PID SECONDS: the process's CPU use (all threads) over that time, in % of one core.
cpu_percent() {
    local a b hz
    hz=$(getconf CLK_TCK)
    a=$(ticks "$1")
    sleep "$2"
    b=$(ticks "$1")
    echo $(((b - a) * 100 * 100 / (hz * $2) / 100))
}

start_game() {
    "$BIN" "$@" --data-dir "$TMP/data" --content "$SRC/content" >"$TMP/out" 2>"$TMP/err" &
    GAME_PID=$!
    wait_for "CoStartLevel\] Level:" 30 || fail "no level started"
    WID=$(timeout 10 xdotool search --sync --onlyvisible --name "Spring Hand" | head -n 1)
    [ -n "$WID" ] || fail "no window named \"Spring Hand\""
}

stop_game() {
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
}

shot() {
    import -window root "$TMP/$1.png" || fail "cannot capture the screen"
    [ -n "${SH_WINDOW_SHOTS:-}" ] && cp "$TMP/$1.png" "$SH_WINDOW_SHOTS/$1.png"
}

# pixel FILE X Y: "r g b" of one pixel.
pixel() { convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:; }

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for ((i = 0; i < 100; i++)); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$TMP/display")"
unset WAYLAND_DISPLAY
openbox --sm-disable >"$TMP/wm.log" 2>&1 &
WM_PID=$!
sleep 1

# 1. Pacing: 300 frames without vsync take 5 s +- 10 % of the loop's own (real) time.
mkdir -p "$TMP/data"
"$BIN" --no-vsync --frames 300 --data-dir "$TMP/pace" --content "$SRC/content" --summary "$TMP/pace.json" \
    >"$TMP/out" 2>"$TMP/err" || fail "the paced run exited with $?"
secs=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["simulatedSeconds"])' "$TMP/pace.json")
[ "$TIMED" = 0 ] || python3 -c 'import sys; s=float(sys.argv[1]); sys.exit(0 if 4.5 <= s <= 5.5 else 1)' "$secs" \
    || fail "300 frames took $secs s, not 5 s +- 10 %"
echo "300 frames in $secs s"

# 2. The default window fits the screen: wholly on it.
# No interstitial fills here: an ad's panel would cover the buttons the steps below click.
start_game --dev --no-vsync --sdk-config "$SRC/tests/data/sdk/ads_no_fill.json"
eval "$(xdotool getwindowgeometry --shell "$WID")"
echo "default window ${WIDTH}x${HEIGHT} at $X,$Y"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 768 ] && [ $((X + WIDTH)) -le 1366 ] || fail "the window does not fit the screen"
[ $((WIDTH * 16)) -le $((HEIGHT * 9 + 16)) ] && [ $((WIDTH * 16)) -ge $((HEIGHT * 9 - 16)) ] || fail "not 9:16"

# The shape is free (the picture is boxed in any shape): an aspect lock would let a widened window
# grow off the screen.
xprop -id "$WID" WM_NORMAL_HINTS | grep -q "aspect ratio" && fail "the window's aspect is locked"
xprop -id "$WID" WM_NORMAL_HINTS | grep -q "minimum size: 180 by 320" || fail "no minimum size hint"

# 3. Three levels cleared with the development key E, then idle.
xdotool mousemove --window "$WID" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool windowfocus --sync "$WID" 2>/dev/null
for n in 2 3 4; do
    sleep 1
    xdotool key --window "$WID" e
    wait_for "CoStartLevel\] Level:$n" 20 || fail "level $((n - 1)) did not clear with E"
done
grep "TryChangeReso" "$TMP/err" | tail -n 3
[ "$(grep -c "TryChangeReso" "$TMP/err")" -ge 3 ] || fail "the resolution was not reconsidered after each level"
sleep 1
idle=$(cpu_percent "$GAME_PID" 10)
echo "idle in level 4: $idle % of one core"
grep -q "\[Host\] paused" "$TMP/err" && fail "the game paused during the measurement"
[ "$TIMED" = 0 ] || [ "$idle" -le 35 ] || fail "idle in a level uses $idle % of a core (at most 35 %)"

# 4. Unmapped: the application pause, and the loop only waits.
xdotool windowunmap --sync "$WID"
wait_for "\[Host\] paused (window hidden)" 5 || fail "unmapping did not pause"
hidden=$(cpu_percent "$GAME_PID" 10)
echo "unmapped: $hidden % of one core"
[ "$TIMED" = 0 ] || [ "$hidden" -lt 5 ] || fail "unmapped, the game uses $hidden % of a core (under 5 %)"
xdotool windowmap --sync "$WID"
sleep 0.5
# Focus comes back with the window; without it, the pause sign shows and a key goes on.
if ! wait_for "\[Host\] resumed" 3; then
    xdotool key --window "$WID" p
    wait_for "\[Host\] resumed" 5 || fail "mapping the window again did not resume"
fi

# 5. Resized to 1000 x 600: pillarboxed in the sky, and the retry button is where it is drawn.
# Without a window manager the window takes the size asked for at once.
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""
sleep 0.5
xdotool windowsize --sync "$WID" 1000 600
resumes=$(grep -c "\[Host\] resumed" "$TMP/err")
if [ "$(grep -c "\[Host\] paused" "$TMP/err")" -gt "$resumes" ]; then
    xdotool key --window "$WID" p   # the focus went with the window manager
    wait_for "\[Host\] resumed" 5 $((resumes + 1)) || fail "the pause without focus did not end with a key"
fi
wait_for "screen 338x600 in a 1000x600 window" 5 || fail "the resize did not give a 338x600 picture"
wait_for "SetReso: .* 338x600 " 5 || fail "the resolution was not chosen again for 338x600"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WID")"
shot window_1000x600
read -r r g b <<<"$(pixel "$TMP/window_1000x600.png" $((X + 20)) $((Y + 300)))"
echo "bar colour $r $g $b"
[ "$b" -gt 150 ] && [ "$b" -gt "$r" ] || fail "the bar beside the picture is not sky ($r $g $b)"
# The retry button's centre sits at (970, 290 from the top) of the 1080 x 1920 reference.
before=$(grep -c "CoStartLevel\] Level:4" "$TMP/err")
pw=338; px=$(((1000 - pw) / 2))
# Where a stretched picture would put it: nothing may happen.
xdotool mousemove --window "$WID" $((970 * 1000 / 1080)) $((290 * 600 / 1920)) click 1
sleep 1
[ "$(grep -c "CoStartLevel\] Level:4" "$TMP/err")" -eq "$before" ] || fail "a click beside the button retried the level"
xdotool mousemove --window "$WID" $((px + 970 * pw / 1080)) $((290 * 600 / 1920)) click 1
wait_for "CoStartLevel\] Level:4" 10 $((before + 1)) || fail "the click on the retry button after the resize did not reach it"
echo "the retry button took the click after the resize"

# 6. Escape asks first; a second Escape quits with 0.
xdotool key --window "$WID" Escape
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "one Escape quit without asking"
xdotool key --window "$WID" Escape
for ((i = 0; i < 50; i++)); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "a second Escape did not quit"
wait "$GAME_PID"
rc=$?
GAME_PID=""
[ "$rc" -eq 0 ] || fail "quitting with Escape exited with $rc"
grep -q '"springhand.window.w": *1000' "$TMP/data/prefs.json" || fail "the window's size was not remembered: $(cat "$TMP/data/prefs.json")"

# 7. --fullscreen fills the 1366 x 768 screen; the picture keeps 9:16 between sky bars.
openbox --sm-disable >"$TMP/wm.log" 2>&1 &
WM_PID=$!
sleep 1
start_game --fullscreen
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] || fail "fullscreen window is ${WIDTH}x${HEIGHT}"
wait_for "SetReso: .* 432x768 " 5 || fail "the fullscreen picture is not 432x768"
shot fullscreen_1366x768
# F11 leaves fullscreen (and the picture is chosen again for the window).
resos=$(grep -c "SetReso: " "$TMP/err")
xdotool key --window "$WID" F11
for ((i = 0; i < 30; i++)); do
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [ "$WIDTH" -lt 1366 ] && break
    sleep 0.1
done
[ "$WIDTH" -lt 1366 ] || fail "F11 did not leave fullscreen"
wait_for "SetReso: " 5 $((resos + 1)) || fail "the resolution was not chosen again after F11"
stop_game
echo "PASS: paced, fitting, pausing, letterboxed and fullscreen"
