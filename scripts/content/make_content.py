#!/usr/bin/env python3
"""Writes the game's content: the main scene, UI templates, skies, effects, the level list and the
levels (with their autoplay solutions). Run from anywhere: python3 scripts/content/make_content.py.
The output is committed; edit the level descriptions here and run it again."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import service_content  # noqa: E402
import sprites  # noqa: E402
import ads_content  # noqa: E402
import scene3d_content  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

# Palette: flat colours with darker outlines on a soft sky.
INK = "#2E3440"
CANDY = ["#FF6B9A", "#FFB347", "#7ED957", "#5BC0EB", "#B28DFF", "#FFD93D"]
WOOD = "#C98B5A"
WOOD_EDGE = "#8A5A36"
STONE = "#8E9AAF"
STONE_EDGE = "#5C677D"
GOAL = "#FFFFFF55"
GOAL_EDGE = "#FFFFFFCC"
FLOOR = -7.7  # top of the bottom wall on the 9 x 16 view


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=None, comps=None, children=None, layer=None, rot=None, scale=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = [0, 0, rot]
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# ---------- world pieces ----------

def sprite(shape, color, outline=INK, size=None, sorting=0, **extra):
    f = dict(shape=shape, color=color, outlineColor=outline, outlineWidth=0.06, sortingOrder=sorting)
    if size is not None:
        f["size"] = list(size)
    f.update(extra)
    return comp("SpriteRenderer", **f)


def ball(name, pos, r, color, layer=10, item=True, mass=1.0, bounce=0.1, extra=None):
    comps = [sprite("Circle", color, size=[2 * r, 2 * r], sorting=2),
             comp("Rigidbody2D", mass=mass, angularDrag=1.0, drag=1.2),
             comp("CircleCollider2D", radius=r, friction=0.5, bounciness=bounce)]
    if item:
        comps.append(comp("LevelClearItem"))
    comps += extra or []
    return obj(name, pos, comps, layer=layer)


def block(name, pos, w, h, color, layer=10, item=True, rot=0, mass=1.0, extra=None, round_=True):
    comps = [sprite("RoundedBox" if round_ else "Box", color, size=[w, h], cornerRadius=0.12, sorting=2),
             comp("Rigidbody2D", mass=mass, angularDrag=1.0, drag=1.2),
             comp("BoxCollider2D", size=[w, h], friction=0.6)]
    if item:
        comps.append(comp("LevelClearItem"))
    comps += extra or []
    return obj(name, pos, comps, layer=layer, rot=rot)


def static_box(name, pos, w, h, color=STONE, edge=STONE_EDGE, rot=0, layer=0, sorting=1):
    return obj(name, pos, [sprite("RoundedBox", color, outline=edge, size=[w, h], cornerRadius=0.08, sorting=sorting),
                           comp("BoxCollider2D", size=[w, h], friction=0.6)], layer=layer, rot=rot)


def basket(name, pos, w, h, count, sound="ClearZone", color=WOOD, edge=WOOD_EDGE):
    """An open-top box whose inside counts items. pos is the bottom centre."""
    x, y = pos
    t = 0.25
    return obj(name, (x, y), children=[
        static_box("Bottom", (0, t / 2), w, t, color, edge),
        static_box("Left", (-w / 2 + t / 2, h / 2), t, h, color, edge),
        static_box("Right", (w / 2 - t / 2, h / 2), t, h, color, edge),
        obj("Zone", (0, t + (h - t) * 0.4), [
            sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[w - 2 * t - 0.1, (h - t) * 0.8], cornerRadius=0.1,
                   sorting=0),
            comp("BoxCollider2D", size=[w - 2 * t - 0.1, (h - t) * 0.8], isTrigger=True),
            comp("LevelClearTriggerCount", clearItemCount=count, soundName=sound),
            comp("LevelGoal")]),
    ])


def timed_pad(name, pos, w, duration, sound="ClearZone"):
    """A platform with a zone above it that clears once something stays on it for `duration`."""
    x, y = pos
    return obj(name, (x, y), children=[
        static_box("Pad", (0, 0), w, 0.3, "#F4D35E", "#B8952A"),
        obj("Zone", (0, 0.75), [
            sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[w - 0.2, 1.1], cornerRadius=0.1, sorting=0),
            comp("BoxCollider2D", size=[w - 0.2, 1.1], isTrigger=True),
            comp("LevelClearTriggerTime", duration=duration, soundName=sound),
            comp("LevelGoal")]),
    ])


def player_rig():
    return obj("Player", (0, 0), [comp("Player", hand="Player/Hand")], children=[
        obj("Hand", (0, 0), [
            comp("Rigidbody2D", bodyType="Kinematic"),
            comp("SpringJoint2D", autoConfigureDistance=False, distance=0.0, dampingRatio=0.7, frequency=2.0),
            comp("LineRenderer", startWidth=0.1, endWidth=0.05, useWorldSpace=True, numCapVertices=4,
                 sortingOrder=10, material="Materials/HandLine"),
            comp("PlayerHand", joint="Player/Hand", line="Player/Hand"),
            comp("SpriteRenderer", shape="Sprite", sprite="Sprites/UI/Ring", color="#FFFFFFE6", size=[0.6, 0.6],
                 sortingOrder=11),
        ], children=[obj("Dot", comps=[sprite("Circle", "#FFFFFF", outline=INK, size=[0.2, 0.2], sorting=12)])]),
    ])


def level(number, name, header, stage, drags, sound="LevelStart1", skybox=None, extra_children=None,
          walls=(1, 1, 1, 1)):
    """A level template. Its walls (left, top, right, bottom) run along the visible screen edges, so
    nothing placed by hand has to bound the play area; the bottom wall is the floor (top at y -7.7)."""
    fields = dict(headerText=header, soundName=sound, fixedDeltaTime=0.01, playerJointFrequency=2.0,
                  playerJointDistance=0.0)
    if skybox:
        fields["skybox"] = skybox
    children = [player_rig(), obj("Wall", comps=[comp("LevelWall", walls=list(walls))]),
                obj("LevelCamera", comps=[comp("LevelCamera")]),
                obj("Stage", comps=[comp("LevelStage")], children=stage)]
    children += extra_children or []
    return obj("Level_%03d" % number, comps=[comp("Level", **fields), comp("LevelSolution", drags=drags)],
               children=children)


def drag(press, *path, duration=1.0, hold=0.5, wait=0.4):
    # The spring lets a held body swing: hold long enough at the end for it to settle over the goal.
    return {"wait": wait, "press": list(press), "path": [list(p) for p in path], "duration": duration * 1.3,
            "hold": max(hold, 1.6)}


def marked(o):
    """Puts a white star on a body: the one thing in the level the player may move."""
    o.setdefault("children", []).append(obj("Mark", comps=[comp(
        "SpriteRenderer", shape="Sprite", sprite="Sprites/UI/Star", color="#FFFFFF", size=[0.55, 0.55],
        sortingOrder=3)]))
    return o


# ---------- soft body ----------

def jelly(name, center, radius, color, parts=6):
    import math
    cx, cy = center
    kids = [obj("Core", (0, 0), [sprite("Circle", color, size=[0.7, 0.7], sorting=3),
                                  comp("Rigidbody2D", mass=0.6, angularDrag=1.0),
                                  comp("CircleCollider2D", radius=0.35, friction=0.6), comp("LevelClearItem")],
                layer=10)]
    for i in range(parts):
        a = 2 * math.pi * i / parts
        nxt = "Stage/%s/Part%d" % (name, (i + 1) % parts)
        kids.append(obj("Part%d" % i, (radius * math.cos(a), radius * math.sin(a)), [
            sprite("Circle", color, size=[0.5, 0.5], sorting=2),
            comp("Rigidbody2D", mass=0.25, angularDrag=1.0),
            comp("CircleCollider2D", radius=0.25, friction=0.8),
            comp("SpringJoint2D", connectedBody="Stage/%s/Core" % name, frequency=10.0, dampingRatio=0.5),
            comp("SpringJoint2D", connectedBody=nxt, frequency=10.0, dampingRatio=0.5),
            comp("SoftBodyJoint2D")], layer=10))
    return obj(name, (cx, cy), [comp("PlayerWheel")], children=kids)


# ---------- levels ----------

def levels():
    L = []
    # 1: one candy into the box.
    L.append(level(1, "L1", "Put the candy in the box!",
                   [ball("Candy", (-2.5, -6.8), 0.45, CANDY[0]), basket("Box", (2.0, FLOOR), 2.4, 1.8, 1)],
                   [drag((-2.5, -6.8), (-1.0, -3.5), (2.0, -3.8), duration=1.2, hold=0.8)]))
    # 2: two candies.
    L.append(level(2, "L2", "Both candies, please!",
                   [ball("CandyA", (-3.0, -6.8), 0.4, CANDY[1]), ball("CandyB", (-1.6, -6.8), 0.4, CANDY[2]),
                    basket("Box", (2.2, FLOOR), 2.6, 1.8, 2)],
                   [drag((-3.0, -6.8), (-1.0, -3.5), (2.2, -3.8), duration=1.2, hold=0.8),
                    drag((-1.6, -6.8), (0.0, -3.5), (2.2, -3.8), duration=1.0, hold=0.8)], sound="LevelStart2"))
    # 3: keep the block on the golden pad.
    L.append(level(3, "L3", "Keep it on the pad for a moment",
                   [block("Crate", (-2.6, -7.0), 1.0, 1.0, CANDY[3]), static_box("Shelf", (2.0, -1.0), 2.6, 0.3),
                    timed_pad("Pad", (2.0, -0.7), 2.4, 1.5)],
                   [drag((-2.6, -7.0), (-1.5, -2.0), (2.0, 0.6), duration=1.4, hold=1.0)]))
    # 4: three items, two boxes, one shared count.
    L.append(level(4, "L4", "Three treats, any box!",
                   [ball("A", (-3.2, -6.9), 0.35, CANDY[0]), ball("B", (-2.3, -6.9), 0.35, CANDY[4]),
                    ball("C", (-1.4, -6.9), 0.35, CANDY[5]),
                    basket("BoxLeft", (0.6, FLOOR), 1.8, 1.6, 3), basket("BoxRight", (3.0, FLOOR), 1.8, 1.6, 3)],
                   [drag((-3.2, -6.9), (-1.0, -3.8), (0.6, -4.2), duration=1.0, hold=0.7),
                    drag((-2.3, -6.9), (0.5, -3.8), (3.0, -4.2), duration=1.2, hold=0.7),
                    drag((-1.4, -6.9), (0.0, -3.8), (0.6, -4.2), duration=1.0, hold=0.7)], sound="LevelStart3"))
    # 5: a draggable stone (not on a grabbable layer) and a grey rock that cannot be grabbed.
    L.append(level(5, "L5", "Only the marked stone moves",
                   [block("Rock", (-1.0, -7.0), 1.2, 1.0, "#9AA0A6", layer=11, item=False, mass=3.0),
                    marked(ball("Stone", (-3.0, -6.9), 0.45, "#E07A5F", layer=0, extra=[comp("LevelDraggable")])),
                    basket("Box", (2.4, FLOOR), 2.2, 1.8, 1)],
                   [drag((-3.0, -6.9), (-1.5, -2.5), (2.4, -3.6), duration=1.3, hold=0.8)]))
    # 6: a wobbly jelly wheel.
    L.append(level(6, "L6", "Wobbly jelly into the box",
                   [jelly("Jelly", (-2.4, -6.3), 0.75, CANDY[4]), basket("Box", (2.2, FLOOR), 3.0, 2.0, 1)],
                   [drag((-2.4, -6.3), (-1.0, -2.5), (2.2, -3.0), duration=1.5, hold=1.4)], sound="LevelStart2"))
    # 7: a ghost gate that only the blue ball passes.
    L.append(level(7, "L7", "Only blue passes the ghost gate",
                   [ball("Blue", (-3.0, -6.9), 0.4, CANDY[3], extra=[comp("LevelIgnoreCollider",
                                                                          anotherColliders=["Stage/Gate"])]),
                    static_box("Gate", (0.0, -2.0), 4.0, 0.3, "#FFFFFF88", "#FFFFFFCC"),
                    # The box is closed on every side but the gate: the ball has to go through it.
                    static_box("GateWallLeft", (-1.85, -4.85), 0.3, 5.7),
                    static_box("GateWallRight", (1.85, -4.85), 0.3, 5.7),
                    basket("Box", (0.0, FLOOR), 2.4, 1.8, 1)],
                   [drag((-3.0, -6.9), (-2.5, 0.5), (0.0, 0.5), duration=1.4, hold=0.6)]))
    # 8: lift the crate onto the high shelf.
    L.append(level(8, "L8", "Up on the high shelf",
                   [block("Crate", (2.5, -7.0), 0.9, 0.9, CANDY[1]), static_box("Shelf", (-2.0, 0.6), 2.6, 0.3),
                    timed_pad("Pad", (-2.0, 0.9), 2.4, 1.2)],
                   [drag((2.5, -7.0), (1.0, -1.0), (-2.0, 2.2), duration=1.6, hold=1.0)], sound="LevelStart3"))
    # 9: the ball cannot be grabbed; it rests against the lip of a seesaw. Push the other end down
    # and it rolls off into the box.
    L.append(level(9, "L9", "Tip the seesaw",
                   [obj("Seesaw", (-0.4, -5.0), [sprite("RoundedBox", WOOD, outline=WOOD_EDGE, size=[4.4, 0.3],
                                                        cornerRadius=0.1, sorting=1),
                                                 comp("Rigidbody2D", mass=2.0, angularDrag=1.0),
                                                 comp("BoxCollider2D", size=[4.4, 0.3]),
                                                 comp("HingeJoint2D", anchor=[0, 0], connectedAnchor=[-0.4, -5.0],
                                                      useLimits=True, limits={"min": -14.0, "max": 14.0})],
                        layer=10, children=[
                            obj("Lip", (-2.05, 0.3), [sprite("RoundedBox", WOOD, outline=WOOD_EDGE, size=[0.3, 0.6],
                                                             cornerRadius=0.08, sorting=1),
                                                      comp("BoxCollider2D", size=[0.3, 0.6])], layer=10)]),
                    static_box("Post", (-0.4, -6.65), 0.3, 2.1),
                    ball("Ball", (-2.0, -4.3), 0.4, CANDY[5], layer=0),
                    basket("Box", (3.0, FLOOR), 1.8, 1.6, 1)],
                   [drag((1.5, -4.55), (1.6, -6.4), duration=1.0, hold=3.0)], skybox="Skybox/Sky_02"))
    # 10: the crate cannot be grabbed, but the lift under it can: raise it into the zone and hold.
    L.append(level(10, "L10", "Ride the lift",
                   [obj("Lift", (1.6, -6.0), [sprite("RoundedBox", "#F4D35E", outline="#B8952A", size=[2.2, 0.3],
                                                     cornerRadius=0.1, sorting=1),
                                               comp("Rigidbody2D", mass=3.0, freezeRotation=True, drag=1.0),
                                               comp("BoxCollider2D", size=[2.2, 0.3], friction=0.9),
                                               comp("SliderJoint2D", angle=90.0, useLimits=True,
                                                    limits={"min": 0.0, "max": 6.5}, connectedAnchor=[1.6, -6.0])],
                        layer=10),
                    obj("Shaft", (1.6, -2.6), [sprite("RoundedBox", "#FFFFFF33", outline="#B8952A", size=[0.12, 7.2],
                                                      cornerRadius=0.05, sorting=0)]),
                    block("Crate", (1.6, -5.45), 0.8, 0.8, CANDY[2], layer=0),
                    obj("Zone", (1.6, 1.2), [sprite("RoundedBox", GOAL, outline=GOAL_EDGE, size=[2.2, 1.2],
                                                    cornerRadius=0.1, sorting=0),
                                             comp("BoxCollider2D", size=[2.2, 1.2], isTrigger=True),
                                             comp("LevelClearTriggerTime", duration=1.0, soundName="ClearZone"),
                                             comp("LevelGoal")])],
                   [{"wait": 0.4, "press": [1.0, -6.0], "path": [[1.0, 0.4]], "duration": 2.2, "hold": 2.5}],
                   sound="LevelStart2"))
    # 11: a tall stack of four candies into one big box.
    L.append(level(11, "L11", "Four in a row!",
                   [ball("C%d" % i, (-3.4 + 0.9 * i, -6.9), 0.38, CANDY[i % 6]) for i in range(4)] +
                   [basket("Box", (2.6, FLOOR), 2.6, 2.2, 4)],
                   [drag((-3.4 + 0.9 * i, -6.9), (-1.0, -3.0), (2.6, -3.3), duration=1.0, hold=0.7)
                    for i in range(4)], skybox="Skybox/Sky_02", sound="LevelStart3"))
    # 12: the big one: a heap of candy, five needed.
    heap = [ball("H%02d" % i, (-3.6 + 0.75 * (i % 6), -6.9 + 0.8 * (i // 6)), 0.32, CANDY[i % 6]) for i in range(30)]
    L.append(level(12, "L12", "Candy mountain: any five!",
                   heap + [basket("Box", (2.9, FLOOR), 2.2, 2.0, 5), static_box("Ledge", (1.3, -6.0), 0.3, 3.0)],
                   [drag(p, (p[0], -2.0), (2.9, -3.0), duration=1.1, hold=0.8, wait=1.0 if k == 0 else 0.4)
                    for k, p in enumerate([(-0.8, -5.3), (-1.4, -5.6), (-2.1, -5.8), (-2.8, -5.9), (-3.5, -6.0),
                                           (-0.8, -5.8), (-1.6, -6.0), (-2.4, -6.2)])]))
    return L


# ---------- UI ----------

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(color="#FFFFFF", sprite_=None, raycast=True):
    f = dict(color=color, raycastTarget=raycast)
    if sprite_:
        f["sprite"] = sprite_
    return comp("Image", **f)


def text(t, size=48, color="#2E3440", align="MiddleCenter"):
    return comp("Text", text=t, fontSize=size, color=color, alignment=align, raycastTarget=False)


def ui(name, rt, comps=None, children=None, active=None):
    return obj(name, comps=[rt] + (comps or []), children=children, active=active)


def level_ui():
    btn = lambda name, kind, x, icon: ui(name, rect((1, 1), (1, 1), (0.5, 0.5), (x, -290), (150, 150)),
                                         [image("#FFFFFF", "Sprites/UI/Circle"), comp(kind, _root="Root/" + name)],
                                         [ui("Icon", rect(size=(96, 96)), [image("#3B4252", "Sprites/UI/" + icon,
                                                                                 raycast=False)])])
    return ui("LevelUi", rect((0, 0), (1, 1), size=(0, 0)), [comp("LevelUi", root="", levelNumber="Root/LevelNumber",
                                                                 retryButton="Root/RetryButton",
                                                                 settingButton="Root/SettingButton")], [
        ui("Root", rect((0, 0), (1, 1), size=(0, 0)), [], [
            ui("LevelNumber", rect((0, 1), (0, 1), (0, 0.5), (60, -290), (420, 110)),
               [image("#FFFFFFB3", raycast=False), comp("LevelUiLevelNumber", text="Root/LevelNumber/Text")],
               [ui("Text", rect((0, 0), (1, 1), size=(0, 0)), [text("Level 1", 56, "#2E3440")])]),
            btn("RetryButton", "LevelUiRetryButton", -110, "Retry"),
            btn("SettingButton", "LevelUiSettingButton", -290, "Gear"),
        ])])


def setting_window():
    row = lambda name, kind, y, label, icon, fields: ui(
        name, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (800, 100)),
        [image("#ECEFF4", "Sprites/UI/Pill"), comp(kind, **fields)],
        [ui("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (80, 80)), [image("#3B4252", icon, raycast=False)]),
         ui("Text", rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-140, 0)), [text(label, 46, "#2E3440", "MiddleLeft")])])
    credit = ui("CreditRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -430), (800, 100)),
                [image("#ECEFF4", "Sprites/UI/Pill"), comp("UiSettingCreditButton")], [
                    ui("ButtonRoot", rect((0, 0), (1, 1), size=(0, 0)), [], [
                        ui("Text", rect((0, 0), (1, 1), size=(0, 0)), [text("Credits", 46)])]),
                    ui("CreditRoot", rect((0, 0), (1, 1), size=(0, 0)), [], [
                        ui("Text", rect((0, 0), (1, 1), size=(-40, -20)),
                           [text("Spring Hand\nGame and code: the Spring Hand team\nFont: DejaVu Sans\n"
                                 "Physics: Box2D   Sound: OpenAL Soft", 34)])], active=False)])
    return ui("UiSettingWindow", rect((0, 0), (1, 1), size=(0, 0)), [image("#2E344099"), comp("UiSettingWindow")], [
        ui("Root", rect(size=(900, 800)), [image("#FFFFFF", "Sprites/UI/Panel")], [
            ui("Title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (800, 100)), [text("Settings", 64)]),
            ui("CloseButton", rect((1, 1), (1, 1), (0.5, 0.5), (-70, -70), (100, 100)),
               [image("#BF616A", "Sprites/UI/Circle"), comp("UiButton")],
               [ui("Icon", rect(size=(60, 60)), [image("#FFFFFF", "Sprites/UI/Close", raycast=False)])]),
            row("SoundRow", "UiSettingSoundButton", -170, "Sound: On", "Sprites/UI/SoundOn",
                {"_onSprite": "Sprites/UI/SoundOn", "_offSprite": "Sprites/UI/SoundOff"}),
            row("VibrationRow", "UiSettingVibrationButton", -300, "Vibration: On", "Sprites/UI/VibrationOn",
                {"_onSprite": "Sprites/UI/VibrationOn", "_offSprite": "Sprites/UI/VibrationOff",
                 "_iconImage": "Root/VibrationRow/Icon", "_text": "Root/VibrationRow/Text"}),
            credit,
        ])])


def no_connection_window():
    return ui("UiNoConnectionWindow", rect((0, 0), (1, 1), size=(0, 0)),
              [image("#2E3440AA"), comp("UiNoConnectionWindow")], [
                  ui("Root", rect(size=(860, 520)), [image("#FFFFFF", "Sprites/UI/PanelWide")], [
                      ui("Title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -50), (780, 110)),
                         [text("No connection", 64, "#BF616A")]),
                      ui("Body", rect((0, 0), (1, 1), (0.5, 0.5), (0, -40), (-100, -200)),
                         [text("Cannot load data.\nPlease check your internet connection.", 44)]),
                  ])])


def main_scene():
    canvas_children = [
        ui("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 180)),
           [comp("UiHeader", root="Canvas/Header", text="Canvas/Header/Text", bottom="Canvas/Header/Bottom"),
            image("#FFFFFFDD", raycast=False)],
           [ui("Text", rect((0, 0), (1, 1), size=(-60, 0)), [text("", 60, "#2E3440")]),
            ui("Bottom", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 0), (10, 10)))]),
        ui("LevelUiRoot", rect((0, 0), (1, 1), size=(0, 0))),
        ui("ClearScreen", rect((0, 0), (1, 1), size=(0, 0)), [comp("UiClearLevel", _root="Canvas/ClearScreen/Root",
                                                                   _defaultSprite="Sprites/UI/Star")], [
            ui("Root", rect((0, 0), (1, 1), size=(0, 0)), [], [
                ui("Picture", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 600), (256, 256)),
                   [image("#FFD93D", "Sprites/UI/Star", raycast=False)]),
                ui("Banner", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 330), (880, 190)),
                   [image("#2E3440B3", "Sprites/UI/Banner", raycast=False)], [
                       ui("Text", rect((0, 0), (1, 1), size=(0, 0)), [text("Level Clear!", 110, "#FFFFFF")])]),
            ])]),
        ui("FailScreen", rect((0, 0), (1, 1), size=(0, 0)), [comp("UiFailLevel", _root="Canvas/FailScreen/Root")], [
            ui("Root", rect((0, 0), (1, 1), size=(0, 0)), [image("#2E344088", raycast=False)], [
                ui("Text", rect(size=(900, 160)), [text("Try again!", 110, "#FFFFFF")])])]),
        ui("Cursor", rect((0, 0), (1, 1), size=(0, 0)), [comp("UiCursor", _root="Canvas/Cursor/Marker",
                                                              _pointerUpImage="Canvas/Cursor/Marker/Up",
                                                              _pointerDownImage="Canvas/Cursor/Marker/Down",
                                                              _pointerUpDuration=0.15)], [
            ui("Marker", rect(size=(0, 0)), [], [
                ui("Up", rect(size=(130, 130)), [image("#FFFFFFCC", "Sprites/UI/Ring", raycast=False)]),
                ui("Down", rect(size=(90, 90)), [image("#FFFFFF99", "Sprites/UI/Circle", raycast=False)])])]),
        ui("WindowRoot", rect((0, 0), (1, 1), size=(0, 0))),
    ]
    return obj("Main", comps=[comp("MainManager", _input="InputSurface", _level="LevelRoot", _ui="Canvas",
                                   _system="Services", _resources="Services", _debug="Debug")], children=[
        dict(obj("MainCamera", (0, 0, -10), [comp("Camera", orthographic=True, orthographicSize=8.0,
                                              clearFlags="Skybox", backgroundColor="#BFE3F5",
                                              cullingMask=~(1 << 4))]), tag="MainCamera"),
        obj("InputSurface", comps=[comp("InputManager"),
                                   comp("FullScreenInputHandler", attachedCamera="MainCamera", receiver="InputSurface",
                                        distanceFromCamera=10.0)]),
        obj("LevelRoot", comps=[comp("LevelManager")]),
        obj("Services", comps=[comp("SystemService", soundManager="Services"), comp("SoundManager"),
                               comp("ResourcesManager", waterBoiling="Effects/WaterBoiling"),
                               comp("AudioAdService")]),
        obj("Debug", comps=[comp("DebugManager")]),
        obj("Canvas", comps=[rect((0, 0), (0, 0), (0, 0), (0, 0), (1080, 1920)),
                             comp("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                             comp("GraphicRaycaster"), comp("UiManager", canvas="Canvas", header="Canvas/Header",
                                                            levelUiRoot="Canvas/LevelUiRoot",
                                                            clearLevel="Canvas/ClearScreen",
                                                            failLevel="Canvas/FailScreen", cursor="Canvas/Cursor",
                                                            windowRoot="Canvas/WindowRoot")],
            children=canvas_children),
    ])


def materials():
    write("Skybox/Sky_01.mat", {"shader": "Skybox/Gradient",
                                "colors": {"_TopColor": "#6EC1F0", "_BottomColor": "#E8F7FF"}})
    write("Skybox/Sky_02.mat", {"shader": "Skybox/Gradient",
                                "colors": {"_TopColor": "#F6A6B2", "_BottomColor": "#FFF1D6"}})
    write("Materials/HandLine.mat", {"shader": "Sprites/Default", "colors": {"_Color": "#FF00FF"}})
    write("Materials/Sparkle.mat", {"shader": "Sprites/Default", "colors": {"_Color": "#FFFFFF"}})


def effects():
    write("Effects/SparkleAreaWhite.json", obj("SparkleAreaWhite", comps=[
        comp("ParticleSystem", duration=0.6, looping=False, playOnAwake=True, startLifetime=0.6, startSpeed=2.5,
             startSpeedRandom=1.0, startSize=0.18, startColor="#FFFFFF", gravityModifier=0.3, rateOverTime=0.0,
             emitShape="Circle", sortingOrder=20, material="Materials/Sparkle")]))


def wall_template():
    # One world unit along local x (the wall's length axis); 0.6 thick, centred on the screen edge.
    write("LevelItem/LevelWall.json", obj("LevelWall", comps=[
        sprite("Box", "#6B8F71", outline="#4A6B50", size=[1, 0.6], sorting=1),
        comp("BoxCollider2D", size=[1, 0.6], friction=0.6)]))


def main():
    sprites.make_all(os.path.join(ROOT, "Sprites", "UI"))
    materials()
    effects()
    wall_template()
    write("Scenes/Main.json", main_scene())
    write("LevelUi/LevelUi.json", level_ui())
    write("LevelUi/UiSettingWindow.json", setting_window())
    write("LevelUi/UiNoConnectionWindow.json", no_connection_window())
    import gimmick_levels
    gimmick_levels.pictures(os.path.join(ROOT, "Sprites", "Water"))
    gimmick_levels.effects()
    gimmick_levels.templates()
    paths = []
    for lv in levels() + gimmick_levels.levels():
        rel = "Levels/%s.json" % lv["name"]
        write(rel, lv)
        paths.append("Levels/" + lv["name"])
    write("LevelList/2023-04-10-1.json", obj("2023-04-10-1", comps=[comp("LevelList", levels=[paths[-1]] + paths)]))
    scene3d_content.make(write, obj, comp, ROOT)
    service_content.make_all(sys.modules[__name__])
    # Last: it adds the ad service and its buttons to the main scene the service screens wrote.
    ads_content.write_all(write, ROOT)
    print("content written under", ROOT)


if __name__ == "__main__":
    main()
