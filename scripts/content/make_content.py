#!/usr/bin/env python3
"""Writes the game's generated content: the main scene, UI templates, skies, effects, materials and
sprites. Run from anywhere: python3 scripts/content/make_content.py. The output is committed.
The levels (content/Levels) and the level lists (content/LevelList) are not generated: they are
edited as JSON and checked with springhand-content check."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import service_content  # noqa: E402
import sprites  # noqa: E402
import ads_content  # noqa: E402
import scene3d_content  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

# Outlines: one dark ink for every sprite.
INK = "#2E3440"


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


# ---------- sprites ----------

def sprite(shape, color, outline=INK, size=None, sorting=0, **extra):
    f = dict(shape=shape, color=color, outlineColor=outline, outlineWidth=0.06, sortingOrder=sorting)
    if size is not None:
        f["size"] = list(size)
    f.update(extra)
    return comp("SpriteRenderer", **f)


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


# The clear screen's picture and banner sit in the middle band of the canvas, clear of the header
# (top 180 units) and of the HUD's "Level N" label (its lower edge 615 units above the centre) even at
# the picture's 1.2x pop; the confetti start behind the picture.
CLEAR_PICTURE_Y = 340
CONFETTI = ["#FF6B6B", "#FFD93D", "#6BCB77", "#4D96FF", "#C77DFF", "#FF9F45"]


def clear_screen():
    pieces = [ui("Piece%02d" % i, rect(pos=(0, CLEAR_PICTURE_Y), size=(22, 36) if i % 3 else (30, 30)),
                 [image(CONFETTI[i % len(CONFETTI)], raycast=False)]) for i in range(28)]
    feedback = comp("UiClearFeedback", _picture="Canvas/ClearScreen/Root/Picture",
                    _confetti=["Canvas/ClearScreen/Root/Confetti/Piece%02d" % i for i in range(len(pieces))])
    return ui("ClearScreen", rect((0, 0), (1, 1), size=(0, 0)), [comp("UiClearLevel", _root="Canvas/ClearScreen/Root",
                                                                      _defaultSprite="Sprites/UI/Star")], [
        ui("Root", rect((0, 0), (1, 1), size=(0, 0)), [feedback], [
            ui("Picture", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, CLEAR_PICTURE_Y), (256, 256)),
               [image("#FFD93D", "Sprites/UI/Star", raycast=False)]),
            ui("Confetti", rect((0, 0), (1, 1), size=(0, 0)), [], pieces),
            ui("Banner", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (880, 190)),
               [image("#2E3440B3", "Sprites/UI/Banner", raycast=False)], [
                   ui("Text", rect((0, 0), (1, 1), size=(0, 0)), [text("Level Clear!", 110, "#FFFFFF")])]),
        ])])


# The drag hint: a white finger dot with a dark edge and a short fading trail, under the header and
# the HUD (the canvas draws its children in order).
def drag_hint():
    dot = lambda name, size, color: ui(name, rect(size=(size, size)), [image(color, "Sprites/UI/Circle", raycast=False)])
    trail = [dot("Trail%d" % i, 70 - 12 * i, "#FFFFFF") for i in range(3)]
    finger = ui("Finger", rect(size=(0, 0)), [], [
        dot("Halo", 170, "#FFFFFF66"), dot("Edge", 112, "#2E3440"), dot("Fill", 92, "#FFFFFF")])
    return ui("DragHint", rect((0, 0), (1, 1), size=(0, 0)),
              [comp("UiDragHint", _root="Canvas/DragHint/Finger",
                    _trail=["Canvas/DragHint/Trail%d" % i for i in range(len(trail))])],
              list(reversed(trail)) + [finger])


def main_scene():
    canvas_children = [
        drag_hint(),
        ui("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 180)),
           [comp("UiHeader", root="Canvas/Header", text="Canvas/Header/Text", bottom="Canvas/Header/Bottom"),
            image("#FFFFFFDD", raycast=False)],
           [ui("Text", rect((0, 0), (1, 1), size=(-60, 0)), [text("", 60, "#2E3440")]),
            ui("Bottom", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 0), (10, 10)))]),
        ui("LevelUiRoot", rect((0, 0), (1, 1), size=(0, 0))),
        clear_screen(),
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
                                                            dragHint="Canvas/DragHint",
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
    import gimmick_content
    gimmick_content.pictures(os.path.join(ROOT, "Sprites", "Water"))
    gimmick_content.effects()
    gimmick_content.templates()
    scene3d_content.make(write, obj, comp, ROOT)
    service_content.make_all(sys.modules[__name__])
    # Last: it adds the ad service and its buttons to the main scene the service screens wrote.
    ads_content.write_all(write, ROOT)
    print("content written under", ROOT)


if __name__ == "__main__":
    main()
