#!/usr/bin/env bash
# SIGTERM and SIGINT end a headless run at the end of a frame, as a normal exit does: the run
# prints its summary, writes --summary, exits 0 and the progress it made is on disk.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

for sig in TERM INT; do
    DIR="$TMP/data-$sig"
    rm -f "$TMP/summary.json"
    # An endless autoplay run; the first cleared level shows up as level 2 in the save.
    "$BIN" --headless --no-render --autoplay --data-dir "$DIR" --content "$SRC/content" \
        --summary "$TMP/summary.json" >"$TMP/out" 2>"$TMP/err" &
    pid=$!
    for _ in $(seq 1 200); do
        grep -q '"level": *[2-9]' "$DIR/SaveData/UserData/user_data.txt" 2>/dev/null && break
        sleep 0.1
    done
    kill -s "$sig" "$pid"
    rc=124
    for _ in $(seq 1 100); do
        if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; rc=$?; break; fi
        sleep 0.1
    done
    if [ "$rc" = 124 ]; then kill -9 "$pid"; fail "SIG$sig did not end the run within 10 s"; fi
    [ "$rc" = 0 ] || fail "SIG$sig: exit $rc, expected 0"
    grep -q "^summary: levels started" "$TMP/out" || fail "SIG$sig: no summary line"
    [ -s "$TMP/summary.json" ] || fail "SIG$sig: no --summary file"
    python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$DIR/prefs.json" || fail "SIG$sig: prefs.json unreadable"
done
echo "PASS"
