#!/usr/bin/env bash
# Saved and settings files of hostile depth or size never crash a start:
#  1. a hub record in prefs.json nested 200 000 levels deep: the run starts on a fresh record,
#     keeps the damaged text aside in prefs.json, and its log lines stay short;
#  2. an unknown --sdk-config section nested as deep: a usage error (exit 2) in one short line.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"

fail() {
    echo "FAIL: $*"
    echo "--- stderr (last lines)"; tail -n 20 "$TMP/err" 2>/dev/null | cut -c1-300
    exit 1
}

# --- 1. A deep hub record.
mkdir -p "$TMP/data"
python3 - "$TMP/data/prefs.json" <<'PY'
import json, sys
record = '{"testGroupAssigned": true, "msaa": ' + '[' * 200000 + ']' * 200000 + '}'
json.dump({"Zelto.HyperCasual.SystemService.SaveData": record}, open(sys.argv[1], "w"))
PY
timeout 60 "$BIN" --headless --no-render --frames 120 --data-dir "$TMP/data" --content "$SRC/content" >"$TMP/out" 2>"$TMP/err"
rc=$?
[ "$rc" = 0 ] || fail "a deep hub record: exit $rc, expected 0"
python3 - "$TMP/data/prefs.json" <<'PY' || fail "prefs.json does not hold a fresh record and the damaged one aside"
import json, sys
prefs = json.load(open(sys.argv[1]))
key = "Zelto.HyperCasual.SystemService.SaveData"
assert isinstance(json.loads(prefs[key]), dict)
assert any(k.startswith(key) and k != key and prefs[k].count("[") == 200000 for k in prefs), list(prefs)
PY
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$TMP/err")
[ "$longest" -lt 4000 ] || fail "a log line of $longest characters"

# --- 2. A deep --sdk-config section.
python3 -c 'import sys; open(sys.argv[1], "w").write("{\"mediation\": " + "[" * 200000 + "]" * 200000 + "}")' "$TMP/sdk.json"
timeout 60 "$BIN" --headless --no-render --frames 10 --data-dir "$TMP/d2" --content "$SRC/content" \
    --sdk-config "$TMP/sdk.json" >"$TMP/out" 2>"$TMP/err"
rc=$?
[ "$rc" = 2 ] || fail "a deep --sdk-config section: exit $rc, expected 2"
grep -q "^--sdk-config: .*nested deeper" "$TMP/err" || fail "no --sdk-config line about the nesting"
echo "PASS"
