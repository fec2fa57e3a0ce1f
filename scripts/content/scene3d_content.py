"""Content of the 3D toolkit demo scene "Scenes/Ragdoll3D": a humanoid ragdoll of capsules with
configurable joints that walks (and waves) by following an animated copy of its skeleton, a capsule
that falls and rolls, a tube from LineGenerator with a mesh collider, a checkered floor, a light and
a perspective camera framed by CameraController.

The ragdoll is written in its raw form ("Ragdoll3D/RagdollRaw"); the set-up command of the content
tool turns it into "Ragdoll3D/Ragdoll" (virtual body, joint followers):

    build/release/tools/springhand-content setup-ragdoll content/Ragdoll3D/RagdollRaw.json \\
        -o content/Ragdoll3D/Ragdoll.json --clip Ragdoll3D/Walk --overlay Ragdoll3D/Wave

make_content.py runs it when the tool has been built (SH_CONTENT_TOOL names another build)."""
import os
import subprocess

BODY = "#F28C38"
SKIN = "#FFD6A5"
LIMB = "#E4572E"

# Bone: name, parent, local position, capsule (radius, height, offset y, axis), mass, material.
BONES = [
    ("Hips", None, (0, 0.97, 0), (0.13, 0.40, 0.0, "X"), 10.0, "Body"),
    ("Spine", "Hips", (0, 0.08, 0), (0.15, 0.50, 0.24, "Y"), 12.0, "Body"),
    ("Head", "Spine", (0, 0.50, 0), (0.12, 0.28, 0.16, "Y"), 4.0, "Skin"),
    ("LeftUpperArm", "Spine", (-0.22, 0.42, 0), (0.055, 0.34, -0.15, "Y"), 2.0, "Limb"),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.31, 0), (0.05, 0.32, -0.14, "Y"), 1.5, "Skin"),
    ("RightUpperArm", "Spine", (0.22, 0.42, 0), (0.055, 0.34, -0.15, "Y"), 2.0, "Limb"),
    ("RightLowerArm", "RightUpperArm", (0, -0.31, 0), (0.05, 0.32, -0.14, "Y"), 1.5, "Skin"),
    ("LeftUpperLeg", "Hips", (-0.1, -0.06, 0), (0.075, 0.48, -0.21, "Y"), 6.0, "Limb"),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.44, 0), (0.065, 0.46, -0.2, "Y"), 4.0, "Limb"),
    ("RightUpperLeg", "Hips", (0.1, -0.06, 0), (0.075, 0.48, -0.21, "Y"), 6.0, "Limb"),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.44, 0), (0.065, 0.46, -0.2, "Y"), 4.0, "Limb"),
]

WALK = {
    "length": 1.0,
    "rootVelocity": [0, 0, 0.8],
    "rootTurn": 20,  # a circle of about 2.3 m radius: the walk stays on the floor however long it runs
    "tracks": {
        "LeftUpperLeg": [[0, -25, 0, 0], [0.5, 25, 0, 0], [1, -25, 0, 0]],
        "RightUpperLeg": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]],
        "LeftLowerLeg": [[0, 10, 0, 0], [0.5, 5, 0, 0], [0.75, 45, 0, 0], [1, 10, 0, 0]],
        "RightLowerLeg": [[0, 5, 0, 0], [0.25, 45, 0, 0], [0.5, 10, 0, 0], [1, 5, 0, 0]],
        "LeftUpperArm": [[0, 20, 0, -6], [0.5, -20, 0, -6], [1, 20, 0, -6]],
        "RightUpperArm": [[0, -20, 0, 6], [0.5, 20, 0, 6], [1, -20, 0, 6]],
        "LeftLowerArm": [[0, -15, 0, 0], [1, -15, 0, 0]],
        "RightLowerArm": [[0, -15, 0, 0], [1, -15, 0, 0]],
        "Spine": [[0, 0, 5, 0], [0.5, 0, -5, 0], [1, 0, 5, 0]],
    },
    "hipsOffset": [[0, 0, 0, 0], [0.25, 0, 0.03, 0], [0.5, 0, 0, 0], [0.75, 0, 0.03, 0], [1, 0, 0, 0]],
}

WAVE = {
    "length": 1.2,
    "tracks": {
        "RightUpperArm": [[0, 0, 0, 150], [1.2, 0, 0, 150]],
        "RightLowerArm": [[0, 0, 0, 25], [0.3, 0, 0, -25], [0.6, 0, 0, 25], [0.9, 0, 0, -25], [1.2, 0, 0, 25]],
    },
}


def _paths():
    parent = {b[0]: b[1] for b in BONES}

    def path(name):
        p = parent[name]
        return name if p is None else path(p) + "/" + name
    return {b[0]: path(b[0]) for b in BONES}


def ragdoll_raw(obj, comp):
    paths = _paths()
    nodes = {}
    for name, parent, pos, (radius, height, off, axis), mass, mat in BONES:
        # The collider is written here (CapsuleRenderer sizes it at start) so the set-up finds it.
        comps = [comp("Rigidbody", mass=mass, isKinematic=(parent is None), angularDrag=0.5), comp("CapsuleCollider"),
                 comp("Zelto.CapsuleRenderer", radius=radius, height=height, axis=axis,
                      offset=[0, off, 0], div=12, material="Ragdoll3D/" + mat)]
        if parent is None:
            comps.append(comp("KinematicBoneFollow", ragdoll="", bone="Hips"))
        else:
            comps.append(comp("ConfigurableJoint", connectedBody="RealBody/" + paths[parent],
                              angularXMotion="Limited", angularYMotion="Limited", angularZMotion="Limited",
                              lowAngularXLimit=-120, highAngularXLimit=120, angularYLimit=60, angularZLimit=160))
        nodes[name] = obj(name, pos=pos, comps=comps)
    for name, parent, *_ in BONES:
        if parent is not None:
            nodes[parent].setdefault("children", []).append(nodes[name])
    real = obj("RealBody", comps=[comp("HumanoidAnimator", avatar="Ragdoll3D/HumanoidAvatar")],
               children=[nodes["Hips"]])
    return obj("Ragdoll", comps=[comp("ActiveRagdoll", realBody="RealBody", spring=900.0, damper=40.0)],
               children=[real])


def floor_mesh(size=16, tile=1.25):
    verts, tris, colors = [], [], []
    half = size * tile / 2
    for i in range(size):
        for k in range(size):
            x0, z0 = -half + i * tile, -half + k * tile
            b = len(verts)
            verts += [[x0, 0, z0], [x0, 0, z0 + tile], [x0 + tile, 0, z0 + tile], [x0 + tile, 0, z0]]
            c = "#DDE6EE" if (i + k) % 2 == 0 else "#B8C7D6"
            colors += [c] * 4
            tris += [b, b + 1, b + 2, b + 2, b + 3, b]
    return {"indexFormat": "UInt16", "vertices": verts, "triangles": tris, "colors": colors}


def scene(obj, comp):
    # An arch behind the walker as the camera sees it.
    tube_points = [(-3.4, 0.0, 2.0), (-3.1, 1.1, 1.2), (-2.5, 1.7, 0.2), (-1.7, 1.5, -0.6), (-0.9, 0.6, -1.2),
                   (-0.5, 0.0, -1.4)]
    s = 0.12
    return obj("Ragdoll3D", children=[
        obj("MainCamera", pos=(3.2, 1.8, -3.5), comps=[
            comp("Camera", orthographic=False, fieldOfView=45.0, nearClipPlane=0.1, clearFlags="Skybox",
                 backgroundColor="#BFE3F5"),
            comp("CameraFollowRig", target="Ragdoll/RealBody/Hips", forward=[-0.62, -0.22, -0.75], radius=1.1,
                 topMargin=0.12, bottomMargin=0.12, stiffness=3.0)]),
        {"name": "Light", "rotation": [50, -30, 0], "components": [comp("Light", ambient=0.38)]},
        obj("Floor", pos=(0, 0, 3), comps=[
            comp("MeshFilter", mesh="Ragdoll3D/Floor"), comp("MeshRenderer"),
            comp("BoxCollider", center=[0, -0.5, 0], size=[20, 1, 20])]),
        obj("Capsule", pos=(1.3, 2.2, 1.6), comps=[
            comp("Rigidbody", mass=1.0, angularDrag=0.2),
            comp("Zelto.CapsuleRenderer", radius=0.22, height=1.0, axis="Z", div=12, material="Ragdoll3D/Capsule")]),
        obj("Tube", comps=[comp("LineGenerator", _tubeVertices=[[-s, s, 0], [s, s, 0], [s, -s, 0], [-s, -s, 0]],
                                _resampleDistance=0.4, _resampleSplineDistance=0.15, _update=True),
                           comp("MeshRenderer", material="Ragdoll3D/Tube"), comp("MeshCollider")],
            children=[obj("P%d" % i, pos=p) for i, p in enumerate(tube_points)]),
        {"name": "Ragdoll", "prefab": "Ragdoll3D/Ragdoll"},
    ])


def make(write, obj, comp, root):
    mats = {"Body": BODY, "Skin": SKIN, "Limb": LIMB, "Capsule": "#2EC4B6", "Tube": "#9B5DE5"}
    for name, color in mats.items():
        write("Ragdoll3D/%s.mat" % name, {"shader": "Standard", "colors": {"_Color": color}})
    write("Ragdoll3D/HumanoidAvatar.json", {"bones": _paths()})
    write("Ragdoll3D/Walk.json", WALK)
    write("Ragdoll3D/Wave.json", WAVE)
    write("Ragdoll3D/Floor.mesh", floor_mesh())
    write("Ragdoll3D/RagdollRaw.json", ragdoll_raw(obj, comp))
    write("Scenes/Ragdoll3D.json", scene(obj, comp))
    build = os.path.join(root, "..", "build", "release")
    candidates = [os.environ.get("SH_CONTENT_TOOL", ""), os.path.join(build, "springhand-content"),
                  os.path.join(build, "tools", "springhand-content")]
    tool = next((c for c in candidates if c and os.path.exists(c)), "springhand-content")
    if os.path.exists(tool):
        subprocess.run([tool, "setup-ragdoll", os.path.join(root, "Ragdoll3D", "RagdollRaw.json"),
                        "-o", os.path.join(root, "Ragdoll3D", "Ragdoll.json"), "--content", root,
                        "--clip", "Ragdoll3D/Walk", "--overlay", "Ragdoll3D/Wave"], check=True)
    else:
        print("scene3d_content: %s not built; Ragdoll3D/Ragdoll.json left as it is" % tool)
