"""Writes the service layer's content: its screen templates under Zelto/Prefabs/ (consent dialog,
connectivity notice, FPS view, the full and the safe debug menu, reward button, finger hint,
level-complete picture), the build-version text, and its part of the main scene (the hidden tap
command and the hub's screen fields). make_content.py calls make_all with itself as `m` for the
shared helpers (write, ui, rect, image, text, comp, obj, main_scene)."""
import os
import re

INK = "#2E3440"
MUTED = "#5C677D"
ACCENT = "#5E81AC"
DANGER = "#BF616A"
PANEL = "Sprites/UI/Panel"
PILL = "Sprites/UI/Pill"

# The hidden command's sequences on the 3 x 3 grid (1-3 bottom row, 7-9 top row): the four corners
# clockwise from the bottom left opens the full menu, anticlockwise from the top right the safe one.
PASSWORD = "1793"
SAFE_PASSWORD = "9713"


def top(m, y, w, h):
    """A rect hanging from the top centre of its parent, its top edge `y` units below."""
    return m.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -y), (w, h))


def label(m, name, y, w, h, t, size=40, color=INK, align="MiddleLeft"):
    return m.ui(name, top(m, y, w, h), [m.text(t, size, color, align)])


def button(m, name, y, caption, color=ACCENT, w=820, h=110):
    return m.ui(name, top(m, y, w, h), [m.image(color, PILL), m.comp("Button")],
                [m.ui("Text", m.rect((0, 0), (1, 1), size=(0, 0)), [m.text(caption, 44, "#FFFFFF")])])


def toggle(m, path, name, y, caption):
    """A row that switches: a ring with a dot while on, then its caption."""
    return m.ui(name, top(m, y, 820, 100), [
        m.image("#ECEFF4", PILL),
        m.comp("Toggle", isOn=False, graphic=path + "/Ring/Check")], [
        m.ui("Ring", m.rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (70, 70)),
             [m.image(ACCENT, "Sprites/UI/Ring", raycast=False)],
             [m.ui("Check", m.rect(size=(40, 40)), [m.image(ACCENT, "Sprites/UI/Circle", raycast=False)])]),
        m.ui("Text", m.rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-140, 0)), [m.text(caption, 42, INK, "MiddleLeft")])])


def number_input(m, path, name, x, y, hint):
    return m.ui(name, m.rect((0.5, 1), (0.5, 1), (0.5, 1), (x, -y), (400, 90)), [
        m.image("#E5E9F0", PILL),
        m.comp("InputField", textComponent=path + "/Text", placeholder=path + "/Placeholder", characterLimit=12)], [
        m.ui("Text", m.rect((0, 0), (1, 1), size=(-50, 0)), [m.text("", 38, INK, "MiddleLeft")]),
        m.ui("Placeholder", m.rect((0, 0), (1, 1), size=(-50, 0)), [m.text(hint, 38, "#9AA3B5", "MiddleLeft")])])


def debug_menu(m, name, safe):
    p = "Root/Panel"
    rows = [
        m.ui("Title", top(m, 40, 820, 90), [m.text("Debug menu (safe)" if safe else "Debug menu", 60, INK)]),
        m.ui("Close", m.rect((1, 1), (1, 1), (0.5, 0.5), (-70, -70), (100, 100)),
             [m.image(DANGER, "Sprites/UI/Circle"), m.comp("Button")],
             [m.ui("Icon", m.rect(size=(60, 60)), [m.image("#FFFFFF", "Sprites/UI/Close", raycast=False)])]),
        label(m, "Versions", 150, 820, 150, "", 36),
        label(m, "Resolution", 305, 820, 55, "", 36),
        label(m, "TestGroups", 370, 820, 290, "", 34, MUTED, "UpperLeft"),
        toggle(m, p + "/FpsToggle", "FpsToggle", 680, "FPS view"),
    ]
    fields = dict(visibleRoot="Root", versionsText=p + "/Versions", resolutionText=p + "/Resolution",
                  testGroupText=p + "/TestGroups", fpsToggle=p + "/FpsToggle", closeButton=p + "/Close")
    height = 820
    if not safe:
        rows += [
            toggle(m, p + "/AudioAdsTestToggle", "AudioAdsTestToggle", 800, "Audio-ad test mode"),
            number_input(m, p + "/OdeeoECPM", "OdeeoECPM", -210, 915, "Odeeo eCPM"),
            number_input(m, p + "/AudiomobECPM", "AudiomobECPM", 210, 915, "Audiomob eCPM"),
            button(m, "MediationDebugger", 1040, "Mediation debugger"),
            button(m, "DeleteSaveData", 1170, "Delete saved data", DANGER),
        ]
        fields.update(audioAdsTestToggle=p + "/AudioAdsTestToggle", odeeoECPMInput=p + "/OdeeoECPM",
                      audiomobECPMInput=p + "/AudiomobECPM", mediationDebuggerButton=p + "/MediationDebugger",
                      deleteSaveDataButton=p + "/DeleteSaveData")
        height = 1320
    return m.ui(name, m.rect((0, 0), (1, 1), size=(0, 0)), [m.comp("DebugMenuBase", **fields)], [
        m.ui("Root", m.rect((0, 0), (1, 1), size=(0, 0)), [m.image("#2E3440B3")], [
            m.ui("Panel", m.rect(size=(940, height)), [m.image("#FFFFFF", PANEL)], rows)])])


def fps_view(m):
    return m.ui("FpsView", m.rect((0, 0), (0, 0), (0, 0), (24, 150), (420, 170)),
                [dict(m.image("#2E3440B3", "Sprites/UI/RoundRect", raycast=False), enabled=False),
                 m.comp("FpsView", text="Text", background="", spikePower=8.0, interpolation=0.05)], [
                    m.ui("Text", m.rect((0, 0), (1, 1), size=(-30, -20)),
                         [dict(m.text("", 36, "#A3BE8C", "MiddleLeft"), enabled=False)])])


def no_connection_window(m):
    return m.ui("NoConnectionWindow", m.rect((0, 0), (1, 1), size=(0, 0)),
                [m.image("#00000000"), m.comp("NoConnectionWindow", blackScreen="", icon="Frame/Icon",
                                              frameTransform="Frame", text="Frame/Text")], [
                    m.ui("Frame", m.rect(size=(1000, 760)), [m.image("#FFFFFF", PANEL)], [
                        m.ui("Icon", m.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -70), (200, 200)),
                             [m.image("#660000", "Sprites/UI/Circle", raycast=False)],
                             [m.ui("Mark", m.rect(size=(200, 200)), [m.text("!", 150, "#FFFFFF")])]),
                        m.ui("Text", m.rect((0, 0), (1, 1), (0.5, 0.5), (0, -100), (-100, -340)),
                             [m.text("", 72, INK)]),
                    ], active=False)])


def gdpr_dialog(m):
    message = ("${APP_NAME} and its partners use your data to show ads that fit you and to improve the "
               "game.\nTap Accept to agree, or read how we use it in the privacy policy.")
    return m.ui("GdprDialog", m.rect((0, 0), (1, 1), size=(0, 0)), [
        m.image("#2E3440CC"),
        m.comp("GdprDialog", stopTime=True, messageText="Panel/Message", blackScreen="",
               acceptButton="Panel/Accept", privacyPolicyButton="Panel/PrivacyPolicy",
               privacyPolicyUrl="https://springhand.example.com/privacy")], [
        m.ui("Panel", m.rect(size=(940, 840)), [m.image("#FFFFFF", PANEL)], [
            m.ui("Title", top(m, 50, 840, 100), [m.text("Your privacy", 64, INK)]),
            m.ui("Message", top(m, 180, 820, 340), [m.text(message, 42, INK, "UpperLeft")]),
            dict(button(m, "Accept", 560, "Accept"), tag="AutoplayClose"),
            m.ui("PrivacyPolicy", top(m, 700, 820, 90), [m.image("#00000000"), m.comp("Button")],
                 [m.ui("Text", m.rect((0, 0), (1, 1), size=(0, 0)), [m.text("Privacy policy", 40, ACCENT)])]),
        ])])


def reward_button(m):
    return m.ui("RewardButton", m.rect(size=(520, 150)), [
        m.image("#A3BE8C", PILL),
        m.comp("RewardButton", soundName="Button", inactiveColorTint="#8E9AAF", baseImage="", movieIcon="Movie",
               loadingIcon="Loading", text="Text")], [
        m.ui("Movie", m.rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (100, 100)),
             [m.image("#FFFFFF", "Sprites/UI/Circle", raycast=False)],
             [m.ui("Play", m.rect(size=(60, 60)), [m.text("\u25B6", 50, "#A3BE8C")])]),
        m.ui("Loading", m.rect((1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (80, 80)),
             [m.image("#FFFFFF", "Sprites/UI/Ring", raycast=False)], active=False),
        m.ui("Text", m.rect((0, 0), (1, 1), (0.5, 0.5), (40, 0), (-200, 0)), [m.text("Get reward", 46, "#FFFFFF")]),
    ])


def instruction(m):
    return m.ui("Instruction", m.rect((0, 0), (1, 1), size=(0, 0)), [
        m.comp("Instruction", start=[-200, -300], end=[200, 100], moveDuration=1.2, root="Root",
               fingerImage="Root/Finger")], [
        m.ui("Root", m.rect((0, 0), (1, 1), size=(0, 0)), [], [
            m.ui("Finger", m.rect(size=(140, 140)), [m.image("#FFFFFF", "Sprites/UI/Circle", raycast=False)],
                 [m.ui("Tip", m.rect(size=(70, 70)), [m.image(ACCENT, "Sprites/UI/Circle", raycast=False)])])],
             active=False)])


def level_complete(m):
    return m.ui("LevelComplete", m.rect(size=(600, 600)), [m.comp("LevelComplete", image="Picture")], [
        m.ui("Picture", m.rect(size=(500, 500)), [m.image("#FFD93D", "Sprites/UI/Star", raycast=False)])])


def extend_main_scene(m, scene):
    """The hidden command beside the input surface, and the hub's fields for its screens."""
    scene["children"].insert(2, m.obj("HiddenCommand", comps=[
        m.comp("HiddenCommand", camera="MainCamera", password=PASSWORD, safeModePassword=SAFE_PASSWORD)]))
    for child in scene["children"]:
        for c in child.get("components", []):
            if c["type"] == "SystemService":
                c.setdefault("fields", {}).update(hiddenCommand="HiddenCommand", canvasTransform="Canvas",
                                                  debugMenuTemplate="Zelto/Prefabs/DebugMenu",
                                                  safeDebugMenuTemplate="Zelto/Prefabs/SafeDebugMenu")
    return scene


def build_version(root):
    with open(os.path.join(root, "..", "CMakeLists.txt")) as f:
        version = re.search(r"project\(\S+ VERSION (\S+)", f.read()).group(1)
    return version + "-content"


def make_all(m):
    m.write("Zelto/Prefabs/DebugMenu.json", debug_menu(m, "DebugMenu", safe=False))
    m.write("Zelto/Prefabs/SafeDebugMenu.json", debug_menu(m, "SafeDebugMenu", safe=True))
    m.write("Zelto/Prefabs/FpsView.json", fps_view(m))
    m.write("Zelto/Prefabs/NoConnectionWindow.json", no_connection_window(m))
    m.write("Zelto/Prefabs/GdprDialog.json", gdpr_dialog(m))
    m.write("Zelto/Prefabs/RewardButton.json", reward_button(m))
    m.write("Zelto/Prefabs/Instruction.json", instruction(m))
    m.write("Zelto/Prefabs/LevelComplete.json", level_complete(m))
    m.write("Scenes/Main.json", extend_main_scene(m, m.main_scene()))
    path = os.path.join(m.ROOT, "Zelto", "buildVersion.txt")
    with open(path, "w") as f:
        f.write(build_version(m.ROOT) + "\n")
