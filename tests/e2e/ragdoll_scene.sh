#!/usr/bin/env bash
# The 3D toolkit through the real executables:
#  1. springhand-content setup-ragdoll on a fixture prefab writes the virtual body and a joint
#     follower per jointed bone, with the set-up's log line; a prefab without a ragdoll fails;
#  2. springhand --scene Scenes/Ragdoll3D runs the demo headless and writes a screenshot;
#  3. a scene that does not exist, or a file that is no scene, stops with exit 1 and a message naming it.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
TOOL=$(dirname "$BIN")/tools/springhand-content
fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$TMP/out" 2>/dev/null
    echo "--- stderr (last lines)"; tail -n 30 "$TMP/err" 2>/dev/null
    exit 1
}

"$TOOL" setup-ragdoll "$SRC/tests/data/ragdoll/Fixture.json" -o "$TMP/Ragdoll.json" \
    --content "$SRC/tests/data/ragdoll" --clip Rig/Walk >"$TMP/out" 2>"$TMP/err" || fail "setup-ragdoll failed"
grep -q "VirtualBodyを作成します" "$TMP/err" "$TMP/out" || fail "no set-up log line"
python3 - "$TMP/Ragdoll.json" <<'PY' || fail "set-up output"
import json, sys
root = json.load(open(sys.argv[1]))
kids = {c["name"]: c for c in root["children"]}
assert "VirtualBody" in kids, "no VirtualBody"
v = kids["VirtualBody"]
types = [c["type"] for c in v["components"]]
assert types == ["Rigidbody", "CapsuleCollider", "HumanoidAnimator"], types
anim = v["components"][2]["fields"]
assert anim["avatar"] == "Rig/Avatar" and anim["clip"] == "Rig/Walk", anim
fields = root["components"][0]["fields"]
assert fields["joints"] == ["RealBody/Hips/Spine", "RealBody/Hips/LeftUpperLeg"], fields["joints"]
hips = kids["RealBody"]["children"][0]
follower = [c for c in hips["children"][0]["components"] if c["type"] == "ActiveRagdollJoint"][0]["fields"]
assert follower["bone"] == "Spine" and follower["target"] == "VirtualBody/Hips/Spine", follower
q = follower["startLocalRotation"]
assert abs(q[0] - 0.0871557) < 1e-4 and abs(q[3] - 0.9961947) < 1e-4, q
PY
echo '{"name": "Plain"}' >"$TMP/plain.json"
"$TOOL" setup-ragdoll "$TMP/plain.json" >"$TMP/out" 2>"$TMP/err" && fail "a prefab without a ragdoll passed"
grep -q "no ActiveRagdoll" "$TMP/err" || fail "no message for a prefab without a ragdoll"

"$BIN" --headless --scene Scenes/Ragdoll3D --frames 90 --data-dir "$TMP/data" --screenshot "$TMP/shot.png" \
    >"$TMP/out" 2>"$TMP/err" || fail "the demo scene did not run"
[[ -s "$TMP/shot.png" ]] || fail "no screenshot"
grep -q "\[Error\]" "$TMP/err" && fail "errors in the demo run"

"$BIN" --headless --scene Scenes/NoSuchScene --frames 5 --data-dir "$TMP/data" >"$TMP/out" 2>"$TMP/err"
rc=$?
[[ $rc -eq 1 ]] || fail "a missing scene gave exit $rc"
grep -q "Scenes/NoSuchScene" "$TMP/err" || fail "the message does not name the scene"

# A settings file is JSON but no scene: it loads with errors, and that is not a run.
"$BIN" --headless --scene Settings/Rendering/UrpHigh --frames 5 --data-dir "$TMP/data" >"$TMP/out" 2>"$TMP/err"
rc=$?
[[ $rc -eq 1 ]] || fail "a file that is no scene gave exit $rc"
grep -q "Settings/Rendering/UrpHigh\" has errors" "$TMP/err" || fail "the message does not name the file"
echo "ok"
