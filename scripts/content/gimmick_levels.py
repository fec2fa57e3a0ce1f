"""Content of the gimmick levels: the droplet, wall-side and mustard templates, the particle
effects the gimmicks name, the water material and pictures, and levels 13 and up (candy, corn,
watermelon, sparks, jaw, mustard, water, feedback trigger and robot eye, balloon mode, soft body).
Called by make_content.py."""
import math

import make_content as mc
import sprites
from make_content import FLOOR, INK, CANDY, WOOD, WOOD_EDGE, STONE, STONE_EDGE, GOAL, GOAL_EDGE
from make_content import comp, obj, sprite, ball, block, static_box, basket, timed_pad, level, drag, jelly, write

WATER_LAYER = 4  # drawn only by the water camera


# ---------- pictures ----------

def pictures(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    # A soft dot: coverage falls off smoothly, so overlapping droplets add up into one blob.
    n = 64
    buf = bytearray(n * n * 4)
    for y in range(n):
        for x in range(n):
            dx = (x + 0.5) / n * 2 - 1
            dy = (y + 0.5) / n * 2 - 1
            d = math.sqrt(dx * dx + dy * dy)
            a = max(0.0, 1.0 - d) ** 1.5
            i = (y * n + x) * 4
            buf[i:i + 4] = bytes((255, 255, 255, int(255 * min(1.0, a * 1.25))))
    sprites.write_png(os.path.join(folder, "Drop.png"), n, n, buf)
    # The water ramp by coverage: clear below the threshold, a light rim, then the body colour.
    w = 256
    ramp = bytearray(w * 4 * 4)
    for x in range(w):
        c = x / (w - 1)
        if c < 0.30:
            px = (0, 0, 0, 0)
        elif c < 0.40:
            px = (214, 240, 255, 235)
        else:
            k = min(1.0, (c - 0.40) / 0.5)
            px = (int(64 - 30 * k), int(164 - 40 * k), int(235 - 20 * k), 225)
        for row in range(4):
            j = (row * w + x) * 4
            ramp[j:j + 4] = bytes(px)
    sprites.write_png(os.path.join(folder, "Ramp.png"), w, 4, ramp)


# ---------- templates and effects ----------

def burst(name, color, end, speed=4.0, count=24, size=0.22, gravity=0.6, life=0.7):
    return obj(name, comps=[comp("ParticleSystem", duration=0.2, looping=False, playOnAwake=True,
                                 startLifetime=life, startSpeed=speed, startSpeedRandom=speed * 0.5,
                                 startSize=size, startColor=color, colorOverLifetimeEnd=end,
                                 sizeOverLifetimeEnd=0.2, gravityModifier=gravity, rateOverTime=count / 0.2,
                                 maxParticles=count, emitShape="Circle", shapeRadius=0.15, sortingOrder=20,
                                 stopAction="Destroy", material="Materials/Sparkle")])


def effects():
    write("Effects/YellowBloodExplosion2D.json", burst("YellowBloodExplosion2D", "#FFE066", "#FFFFFF00", 5.0, 30))
    write("Effects/BloodExplosion.json", burst("BloodExplosion", "#E63946", "#FF8FA300", 4.5, 36, 0.26))
    write("Effects/SparkExplosion2D.json", burst("SparkExplosion2D", "#FFF3B0", "#FF9F1C00", 7.0, 20, 0.12,
                                                  1.2, 0.4))
    write("Effects/CandySparkle.json", burst("CandySparkle", "#FFFFFF", "#FF6B9A00", 3.0, 14, 0.16, 0.0, 0.5))
    write("Effects/FeedbackBurst.json", burst("FeedbackBurst", "#B28DFF", "#5BC0EB00", 5.0, 28, 0.2, 0.2))
    # Steam over boiling water: slow, rising, fading puffs.
    write("Effects/WaterBoiling.json", obj("WaterBoiling", comps=[
        comp("ParticleSystem", duration=1.5, looping=False, playOnAwake=True, startLifetime=1.2, startSpeed=1.2,
             startSpeedRandom=0.5, startSize=0.3, startColor="#FFFFFFCC", colorOverLifetimeEnd="#FFFFFF00",
             sizeOverLifetimeEnd=2.2, gravityModifier=-0.15, rateOverTime=24.0, emitShape="Cone", coneAngle=25.0,
             shapeRadius=0.4, sortingOrder=20, stopAction="Destroy", material="Materials/Sparkle")]))


def templates():
    write("LevelItem/WaterDrop.json", obj("WaterDrop", layer=WATER_LAYER, comps=[
        comp("SpriteRenderer", shape="Sprite", sprite="Sprites/Water/Drop", size=[0.5, 0.5], sortingOrder=0),
        comp("Rigidbody2D", mass=0.05, drag=0.1, angularDrag=0.5),
        comp("CircleCollider2D", radius=0.12, friction=0.0, bounciness=0.0),
        comp("LevelClearItem"),
        comp("LevelWaterItem", renderer="", collider="", rigidbody="", duration=-1.0)]))
    write("LevelItem/MustardDrop.json", obj("MustardDrop", layer=0, comps=[
        sprite("Circle", "#FFC300", outline="#C98B00", size=[0.36, 0.36], sorting=4),
        comp("Rigidbody2D", mass=0.2, drag=0.5),
        comp("CircleCollider2D", radius=0.18, friction=0.8),
        comp("LevelClearItem")]))
    write("Materials/Water.mat", {"shader": "Sprites/Water", "colors": {"_Color": "#FFFFFF"}})


def water_rig():
    """The water camera (draws the droplet layer into the screen-sized texture) and the full-screen
    sprite that shows it through the water material."""
    return obj("LevelWaterCamera", comps=[comp("LevelWaterCamera", remapTexture="Sprites/Water/Ramp")], children=[
        obj("WaterCamera", (0, 0, -10), [comp("Camera", orthographic=True, orthographicSize=8.0,
                                              clearFlags="SolidColor", backgroundColor="#00000000",
                                              cullingMask=1 << WATER_LAYER, depth=-1)], active=False),
        obj("WaterSprite", comps=[comp("SpriteRenderer", shape="Sprite", sortingOrder=5, size=[1, 1],
                                       material="Materials/Water")], active=False),
    ])


# ---------- pieces ----------

def mallet(name, pos):
    """A grabbable mallet on a soft tether: it carries a spring joint, so a candy feels it."""
    x, y = pos
    return obj(name, pos, [sprite("RoundedBox", "#B28DFF", size=[0.9, 0.9], cornerRadius=0.3, sorting=3),
                           comp("Rigidbody2D", mass=1.0, gravityScale=0.0, drag=0.5, angularDrag=3.0),
                           comp("CircleCollider2D", radius=0.45, friction=0.4),
                           comp("SpringJoint2D", connectedAnchor=[x, y], autoConfigureDistance=False, distance=0.0,
                                frequency=0.25, dampingRatio=0.5)], layer=10)


def knife(pos, rot=0):
    return obj("KnifeSword", pos, [
        sprite("RoundedBox", "#DDE3EA", outline="#5C677D", size=[2.4, 0.32], cornerRadius=0.12, sorting=4),
        comp("Rigidbody2D", mass=1.0, angularDrag=2.0, drag=1.0),
        comp("BoxCollider2D", size=[2.4, 0.32], friction=0.3)], layer=10, rot=rot, children=[
        obj("Hilt", (-1.35, 0), [sprite("RoundedBox", WOOD, outline=WOOD_EDGE, size=[0.5, 0.5], cornerRadius=0.1,
                                        sorting=5)])])


def half_disc(r, side):
    pts = [[round(side * r * math.sin(math.pi * k / 6), 4), round(r * math.cos(math.pi * k / 6), 4)] for k in range(7)]
    return pts


def watermelon(name, pos, r=0.8):
    """A whole melon and, beside it and hidden, its two halves (each counts for the zone)."""
    halves = []
    for side, label in ((-1, "Left"), (1, "Right")):
        pts = half_disc(r, side)
        halves.append(obj("Half" + label, (side * 0.08, 0), [
            comp("SpriteRenderer", shape="Polygon", points=pts, color="#FF5D73", outlineColor="#2D6A4F",
                 outlineWidth=0.1, sortingOrder=3),
            comp("Rigidbody2D", mass=0.8, angularDrag=1.0, drag=0.5),
            comp("PolygonCollider2D", points=pts, friction=0.6),
            comp("LevelClearItem")], layer=10))
    whole = obj(name, pos, [sprite("Circle", "#52B788", outline="#2D6A4F", size=[2 * r, 2 * r], sorting=3),
                            comp("Rigidbody2D", mass=2.0, angularDrag=1.0, drag=0.5),
                            comp("CircleCollider2D", radius=r, friction=0.6),
                            comp("LevelItemWatermelon", next="Stage/%sCut" % name)], layer=11, children=[
        obj("Stripe", comps=[sprite("RoundedBox", "#2D6A4F", outline="#2D6A4F", size=[0.18, 1.3], sorting=4)])])
    cut = obj(name + "Cut", pos, [comp("LevelItemWatermelon")], children=halves, active=False)
    return [whole, cut]


def bowl(name, pos, w, h, count, sound="ClearZone"):
    return basket(name, pos, w, h, count, sound, color="#8ECAE6", edge="#219EBC")


def flypan(pos):
    x, y = pos
    return obj("Flypan", pos, [sprite("RoundedBox", "#3D405B", outline=INK, size=[2.6, 0.35], cornerRadius=0.15,
                                      sorting=2),
                               comp("BoxCollider2D", size=[2.6, 0.35], friction=0.8)], children=[
        obj("Handle", (1.8, 0.05), [sprite("RoundedBox", "#6D597A", outline=INK, size=[1.2, 0.2], cornerRadius=0.1,
                                           sorting=2)]),
        obj("Flame", (0, -0.55), [sprite("Polygon", "#FF9F1C", outline="#E76F51",
                                         points=[[-0.5, -0.25], [0, 0.3], [0.5, -0.25]], sorting=1)])])


def corn(pos, pieces=8):
    kids = []
    for i in range(pieces):
        a = 2 * math.pi * i / pieces
        kids.append(obj("Piece%d" % i, (0.35 * math.cos(a), 0.35 * math.sin(a)), [
            sprite("Circle", "#FFF8E1", outline="#E9C46A", size=[0.4, 0.4], sorting=3),
            comp("Rigidbody2D", mass=8.0, drag=0.8, angularDrag=1.0),
            comp("CircleCollider2D", radius=0.2, friction=0.6, bounciness=0.2)], layer=10))
    return obj("CornItem", pos, [comp("LevelItemCorn")], children=[
        obj("Corn", (0, 0), [sprite("Capsule", "#F4D35E", outline="#B8952A", size=[1.1, 0.5], sorting=3),
                             comp("Rigidbody2D", mass=3.0, drag=0.8, angularDrag=2.0),
                             comp("CapsuleCollider2D", size=[1.1, 0.5], direction="Horizontal", friction=0.8)],
            layer=10),
        obj("Popcorn", (0, 0), children=kids, active=False)])


def sausage(name, pos, bones=3, gap=0.62):
    """A skinned sausage: its SpriteSkin lists the bones; each bone is a body joined to its
    neighbours by springs (as springhand-content setup-bone builds them) and carries the body-part
    trigger "bone_1_trigger"."""
    bone_objs = []
    paths = ["Stage/%s/Bones/Bone%d" % (name, i) for i in range(bones)]
    for i in range(bones):
        joints = []
        for j in (i - 1, i + 1):
            if 0 <= j < bones:
                joints.append(comp("SpringJoint2D", connectedBody=paths[j], autoConfigureDistance=True,
                                   autoConfigureConnectedAnchor=True, frequency=3.0, dampingRatio=0.3))
        if len(joints) == 1:
            joints.append(dict(comp("SpringJoint2D", connectedBody=paths[i - 1 if i else 1], autoConfigureDistance=True,
                                    autoConfigureConnectedAnchor=True, frequency=3.0), enabled=False))
        bone_objs.append(obj("Bone%d" % i, ((i - (bones - 1) / 2) * gap, 0), [
            sprite("Capsule", "#D9480F", outline="#7F2704", size=[0.8, 0.5], sorting=3),
            comp("Rigidbody2D", mass=0.5, drag=1.0, angularDrag=1.0)] + joints + [comp("PlayerBody")], layer=10,
            children=[obj("bone_1_trigger", comps=[comp("CircleCollider2D", radius=0.25, friction=0.6)])]))
    return obj(name, pos, [comp("SpriteSkin", rootBone="Stage/%s/Bones/Bone0" % name, bones=paths)],
               children=[obj("Bones", children=bone_objs)])


def robot(pos, with_sparks=True):
    x, y = pos
    extra = [comp("LevelItemWatermelonHuman")] if with_sparks else []
    return obj("Robot", pos, [sprite("RoundedBox", "#ADB5BD", outline="#495057", size=[1.6, 1.4], cornerRadius=0.25,
                                     sorting=2),
                              comp("BoxCollider2D", size=[1.6, 1.4], friction=0.5),
                              comp("LevelRobotEye", root="Stage/Robot/Eye")] + extra, children=[
        obj("EyeSocket", (0, 0.15), [sprite("Circle", "#343A40", outline="#212529", size=[0.6, 0.6], sorting=3)]),
        obj("Eye", (0, 0.15), [sprite("Circle", "#FFD60A", outline="#FFC300", size=[0.45, 0.45], sorting=4)]),
        obj("Antenna", (0, 0.95), [sprite("RoundedBox", "#495057", outline="#495057", size=[0.1, 0.5], sorting=2)]),
        obj("Body", (0, -1.3), [sprite("RoundedBox", "#CED4DA", outline="#495057", size=[1.2, 1.2], cornerRadius=0.2,
                                       sorting=2), comp("BoxCollider2D", size=[1.2, 1.2])]),
    ])


def zone(name, pos, size, count, sound="ClearZone"):
    w, h = size
    return obj(name, pos, [sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[w, h], cornerRadius=0.12, sorting=0),
                           comp("BoxCollider2D", size=[w, h], isTrigger=True),
                           comp("LevelClearTriggerCount", clearItemCount=count, soundName=sound), comp("LevelGoal")])


def cup(name, pos, count):
    """A grabbable cup whose inside counts what falls into it."""
    w, h, t = 1.8, 1.5, 0.18
    return obj(name, pos, [comp("Rigidbody2D", mass=3.0, drag=2.0, angularDrag=5.0, freezeRotation=True)], layer=10,
               children=[
                   obj("Bottom", (0, -h / 2 + t / 2), [sprite("RoundedBox", "#F1FAEE", outline="#457B9D", size=[w, t],
                                                              cornerRadius=0.06, sorting=6),
                                                       comp("BoxCollider2D", size=[w, t], friction=0.6)], layer=10),
                   obj("Left", (-w / 2 + t / 2, 0), [sprite("RoundedBox", "#F1FAEE", outline="#457B9D", size=[t, h],
                                                            cornerRadius=0.06, sorting=6),
                                                     comp("BoxCollider2D", size=[t, h], friction=0.6)], layer=10),
                   obj("Right", (w / 2 - t / 2, 0), [sprite("RoundedBox", "#F1FAEE", outline="#457B9D", size=[t, h],
                                                            cornerRadius=0.06, sorting=6),
                                                     comp("BoxCollider2D", size=[t, h], friction=0.6)], layer=10),
                   obj("Zone", (0, 0.05), [sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[w - 2 * t - 0.05, h - 0.4],
                                                  cornerRadius=0.08, sorting=0),
                                           comp("BoxCollider2D", size=[w - 2 * t - 0.05, h - 0.4], isTrigger=True),
                                           comp("LevelClearTriggerCount", clearItemCount=count, soundName="ClearZone"),
                                           comp("LevelGoal")], layer=10),
               ])


def emitter(name, pos, rot, power, duration=0.08):
    return obj(name, pos, [comp("LevelWater", template="LevelItem/WaterDrop", duration=duration, power=power,
                                offset=[0.08, 0.08, 0], itemRoot="Stage/%s/Drops" % name)], rot=rot, children=[
        obj("Tap", comps=[sprite("RoundedBox", "#8D99AE", outline=INK, size=[0.9, 0.5], cornerRadius=0.12, sorting=7)]),
        obj("Drops")])


def hit_drag(press, hit, away, hits, per=0.9, wait=0.6):
    """A press that swings a body back and forth: `hits` strokes from `away` into `hit`."""
    path = []
    for _ in range(hits):
        path += [list(hit), list(away)]
    return {"wait": wait, "press": list(press), "path": path, "duration": per * hits, "hold": 0.4}


# ---------- levels ----------

def levels():
    L = []
    # 13: the candy shrinks at every knock of the springy mallet; knock it until it is tiny.
    L.append(level(13, "L13", "Knock the candy until it is tiny!", [
        static_box("Pedestal", (1.2, -6.6), 1.0, 2.2, WOOD, WOOD_EDGE),
        obj("Candy", (1.2, -4.9), [sprite("Circle", CANDY[0], size=[0.8, 0.8], sorting=3),
                                   comp("CircleCollider2D", radius=0.4, friction=0.3),
                                   comp("LevelCandy", effectTemplate="Effects/CandySparkle"),
                                   comp("LevelGoal")], scale=1.5),
        mallet("Mallet", (-2.2, -4.9)),
    ], [hit_drag((-2.2, -4.9), (2.2, -4.9), (-1.2, -4.9), 16, per=1.3)], sound="LevelStart2"))
    # 14: hold the corn on the hot pan until it pops; the popcorn fills the bowl.
    L.append(level(14, "L14", "Pop the corn on the pan!", [
        flypan((0.6, -3.6)),
        static_box("Stove", (0.6, -5.9), 2.4, 3.3, "#6C757D", "#343A40"),
        zone("Bowl", (0.6, -1.6), (4.4, 3.6), 6),
        corn((-3.0, -7.3)),
    ], [{"wait": 0.6, "press": [-3.0, -7.3], "path": [[-2.0, -3.0], [0.4, -3.1]], "duration": 1.4, "hold": 4.0}],
        sound="LevelStart3", skybox="Skybox/Sky_02"))
    # 15: the knife-sword cuts the melon; its halves fill the bowl.
    L.append(level(15, "L15", "Slice the melon!", watermelon("Melon", (1.4, -6.6)) + [
        bowl("Bowl", (1.4, FLOOR), 3.2, 1.4, 2),
        knife((-2.6, -7.4)),
    ], [{"wait": 1.2, "press": [-2.2, -7.4], "path": [[-1.0, -3.0], [1.2, -3.0], [1.4, -6.2]], "duration": 1.8,
         "hold": 0.8}]))
    # 16: the robot sparks where the knife hits; cut the melon beside it and its eye lights up.
    L.append(level(16, "L16", "Cut the melon, spare the robot", watermelon("Melon", (1.6, -6.6)) + [
        bowl("Bowl", (1.6, FLOOR), 3.0, 1.4, 2),
        robot((-1.1, -5.2)),
        knife((-2.9, -7.45)),
    ], [{"wait": 1.2, "press": [-2.5, -7.45], "path": [[-1.1, -3.9], [0.6, -3.0], [1.6, -6.0]], "duration": 1.8,
         "hold": 0.8}], sound="LevelStart2"))
    # 17: the jaw snaps across the box's mouth now and then: drop the walnut in while it is open.
    jaw = obj("Jaw", (2.3, -4.6), [sprite("RoundedBox", "#9C6644", outline="#582F0E", size=[2.2, 0.5],
                                          cornerRadius=0.15, sorting=4),
                                   comp("Rigidbody2D", mass=4.0, gravityScale=0.0, freezeRotation=True),
                                   comp("BoxCollider2D", size=[2.2, 0.5]),
                                   comp("SliderJoint2D", angle=0.0, useMotor=True,
                                        motor={"motorSpeed": 0.0, "maxMotorTorque": 0.0},
                                        useLimits=True, limits={"min": -2.4, "max": 0.0}, connectedAnchor=[2.3, -4.6]),
                                   comp("LevelKurumiAgo", slider="Stage/Jaw", motor=True)], children=[
        obj("Teeth", (-1.1, 0), [sprite("Polygon", "#FFFFFF", outline="#582F0E",
                                        points=[[0, 0.25], [-0.3, 0.1], [0, 0], [-0.3, -0.1], [0, -0.25]],
                                        sorting=5)])])
    L.append(level(17, "L17", "Mind the jaw!", [
        ball("Walnut", (-3.0, -7.2), 0.38, "#B08968"),
        basket("Box", (-0.4, FLOOR), 2.2, 2.4, 1),
        static_box("JawRail", (3.2, -4.6), 1.6, 0.2, "#ADB5BD", "#495057"),
        jaw,
    ], [{"wait": 0.4, "press": [-3.0, -7.2], "path": [[-2.4, -2.6], [-0.4, -2.6]], "duration": 1.6, "hold": 1.2}],
        sound="LevelStart3"))
    # 18: squeeze the sausage through the mustard: every piece gets its own drop.
    mustard = obj("Mustard", (1.6, -1.2), [sprite("RoundedBox", "#FFD16633", outline="#FFC300", size=[2.2, 1.4],
                                                  cornerRadius=0.2, sorting=0),
                                           comp("BoxCollider2D", size=[2.2, 1.4], isTrigger=True),
                                           comp("LevelMusterd", template="LevelItem/MustardDrop",
                                                position=[-3.7, 1.2, 0], rotation=[0, 0, 0])], children=[
        obj("Bottle", (0.2, 1.5), [sprite("RoundedBox", "#FFC300", outline="#C98B00", size=[0.9, 1.4], cornerRadius=0.3,
                                          sorting=2)]),
        obj("Nozzle", (-3.7, 1.6), [sprite("Polygon", "#FFC300", outline="#C98B00",
                                           points=[[-0.25, 0.3], [0.25, 0.3], [0, -0.2]], sorting=2)])])
    L.append(level(18, "L18", "Mustard on every piece!", [
        sausage("Sausage", (-2.2, -7.2)),
        mustard,
        basket("Bun", (-2.1, FLOOR), 2.2, 1.4, 3, color="#E9C46A", edge="#B8952A"),
    ], [{"wait": 0.5, "press": [-2.2, -7.2], "path": [[-1.0, -3.5], [0.4, -1.2], [3.2, -1.2], [3.2, -3.8]],
         "duration": 3.0, "hold": 1.0}], sound="LevelStart2"))
    # 19: water pours from the tap: hold the cup under it until it is full.
    L.append(level(19, "L19", "Fill the cup with water", [
        emitter("Tap", (-2.9, 3.2), -30, 0.04),
        cup("Cup", (2.6, -6.9), 30),
    ], [{"wait": 0.3, "press": [2.6, -7.5], "path": [[0.6, -4.0], [-1.8, -3.0]], "duration": 1.6, "hold": 5.0}],
        extra_children=[water_rig()], skybox="Skybox/Sky_02"))
    # 20: the feedback button: drop the gear on it and the robot wakes up.
    button = obj("Button", (1.9, -7.4), [sprite("RoundedBox", "#ADB5BD", outline="#495057", size=[2.0, 0.4],
                                                cornerRadius=0.15, sorting=2),
                                         comp("BoxCollider2D", size=[2.0, 0.4], friction=0.6)], children=[
        obj("Cap", (0, 0.3), [sprite("RoundedBox", "#FF6B6B", outline="#C92A2A", size=[1.5, 0.25], cornerRadius=0.1,
                                     sorting=3),
                              comp("BoxCollider2D", size=[1.5, 0.5], isTrigger=True),
                              comp("TriggerFeedback", triggerCount=1),
                              comp("FeedbackPlayer", punchScale=0.35, punchDuration=0.4, flashColor="#FFFFFF",
                                   particles="Effects/FeedbackBurst", sound="Sounds/ClearZone")]),
        obj("Zone", (0, 0.85), [sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[1.6, 1.1], cornerRadius=0.1, sorting=0),
                                comp("BoxCollider2D", size=[1.6, 1.1], isTrigger=True),
                                comp("LevelClearTriggerTime", duration=1.0, soundName="ClearZone"),
                                comp("LevelGoal")])])
    gear = ball("Gear", (-3.0, -7.2), 0.4, "#5BC0EB", extra=[comp("LevelDraggable")])
    L.append(level(20, "L20", "Press the robot's button", [
        robot((-0.6, -5.4), with_sparks=False), button, gear,
    ], [{"wait": 0.4, "press": [-3.0, -7.2], "path": [[-2.6, -2.4], [1.9, -2.6], [1.9, -6.4]], "duration": 1.8,
         "hold": 1.8}]))
    # 21: balloon mode: the header is gone, so the pad right under the top of the screen is in reach.
    # The pad sits left of the HUD buttons, which move up into the header's place in this mode.
    L.append(level(21, "L21", "Up to the very top!", [
        block("Crate", (-2.8, -7.2), 0.8, 0.8, CANDY[4]),
        static_box("TopShelf", (-0.3, 6.2), 2.6, 0.3),
        timed_pad("Pad", (-0.3, 6.5), 2.4, 1.2),
        obj("LevelBalloon", (-2.6, 3.9), [sprite("Circle", "#FF6B9A", outline="#C9184A", size=[1.3, 1.6], sorting=-11),
                                          comp("LevelBalloon")], children=[
            obj("Icon", (0, -1.2), [sprite("RoundedBox", "#FFFFFF", outline=INK, size=[0.06, 1.0], sorting=-10)])]),
    ], [{"wait": 0.4, "press": [-2.8, -7.2], "path": [[-2.4, 0.0], [-2.3, 7.0], [-0.3, 7.0]], "duration": 1.8, "hold": 1.6}],
        walls=(1, 1, 1, 1)))
    # 22: the spiky enemies guard the floor: bring the jelly round them onto the pad.
    spikes = [obj("Spikes%d" % i, (-0.8 + 1.6 * i, -7.45), [
        sprite("Polygon", "#E63946", outline="#9D0208", points=[[-0.7, -0.2], [-0.45, 0.35], [-0.2, -0.2], [0.05, 0.35],
                                                                [0.3, -0.2], [0.55, 0.35], [0.7, -0.2]], sorting=2),
        comp("PolygonCollider2D", points=[[-0.7, -0.2], [0, 0.35], [0.7, -0.2]]), comp("Enemy")]) for i in range(2)]
    L.append(level(22, "L22", "Jelly over the spikes", [
        jelly("Jelly", (-3.0, -6.3), 0.6, CANDY[2]),
        static_box("Shelf", (2.6, -2.4), 2.4, 0.3),
        timed_pad("Pad", (2.6, -2.1), 2.2, 1.0),
    ] + spikes, [{"wait": 0.4, "press": [-3.0, -6.3], "path": [[-2.6, -1.0], [2.6, -0.6]], "duration": 1.8,
                  "hold": 2.0}], sound="LevelStart3"))
    # 23: the stream lands on a ledge and runs off its low end: catch it there.
    L.append(level(23, "L23", "Catch the falling water", [
        emitter("Tap", (2.9, 4.2), 210, 0.03),
        cup("Cup", (-2.6, -6.9), 25),
        static_box("Ledge", (0.9, -2.0), 3.6, 0.3, rot=12),
    ], [{"wait": 0.3, "press": [-2.6, -7.5], "path": [[-2.6, -5.5], [-3.2, -5.4]], "duration": 1.2, "hold": 7.0}],
        extra_children=[water_rig()], sound="LevelStart2"))
    # 24: the finale: the jelly's springs knock too; bump the sour candy tiny with it.
    L.append(level(24, "L24", "Jelly knocks the candy tiny!", [
        static_box("Pedestal", (1.6, -7.3), 1.0, 0.8, WOOD, WOOD_EDGE),
        obj("Candy", (1.6, -6.3), [sprite("Circle", CANDY[5], size=[0.8, 0.8], sorting=3),
                                   comp("CircleCollider2D", radius=0.4, friction=0.3),
                                   comp("LevelCandy", effectTemplate="Effects/CandySparkle"),
                                   comp("LevelGoal")], scale=1.5),
        jelly("Jelly", (-2.4, -6.6), 0.55, CANDY[2]),
    ], [hit_drag((-2.4, -6.6), (2.2, -6.2), (-0.9, -5.8), 16, per=1.4)], skybox="Skybox/Sky_02", sound="LevelStart3"))
    return L
