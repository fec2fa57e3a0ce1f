"""Ad content: the template of the mediation start-up ("Zelto/HyperCasual/Prefabs/ScalabilityAdWrapper")
and the ad pieces of the main scene (the ad service on the services object, the launcher, the emergency
next button on the canvas). make_content.py calls write_all after it has written the main scene."""
import json
import os


def _comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def _rect(amin, amax, pivot, pos, size):
    return _comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=list(pivot),
                 anchoredPosition=list(pos), sizeDelta=list(size))


# The mediation debugger's own tap sequence on the 3 x 3 screen grid (1 bottom left, 9 top right).
DEBUGGER_PASSWORD = "3971"


def wrapper_template():
    return {"name": "ScalabilityAdWrapper",
            "components": [_comp("ScalabilityAdWrapper", hiddenCommand="HiddenCommand",
                                 engagementEventInterval=30.0, showInterstitial=False)],
            "children": [{"name": "HiddenCommand",
                          "components": [_comp("HiddenCommand", password=DEBUGGER_PASSWORD)]}]}


def emergency_next_button():
    # Hidden until an ad has stayed open too long; drawn above everything else on the game's canvas.
    return {"name": "EmergencyNextButton", "active": False,
            "components": [_rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 360), (560, 160)),
                           _comp("Image", color="#5E81AC", sprite="Sprites/UI/Pill", raycastTarget=True),
                           _comp("Button", targetGraphic="Canvas/EmergencyNextButton")],
            "children": [{"name": "Text",
                          "components": [_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                         _comp("Text", text="Next", fontSize=64, color="#FFFFFF",
                                               alignment="MiddleCenter", raycastTarget=False)]}]}


def add_to_scene(scene):
    children = {c["name"]: c for c in scene["children"]}
    services = children["Services"]
    for c in services["components"]:
        if c["type"] == "SystemService":
            c.setdefault("fields", {})["adService"] = "Services"
    services["components"].append(_comp("AdService", emergencyNextButtonWaitTime=5.0, checkLoadStateInterval=1.0,
                                         emergencyNextButton="Canvas/EmergencyNextButton"))
    scene["children"].append({"name": "AdWrapperLauncher", "components": [_comp("ScalabilityAdWrapperLauncher")]})
    children["Canvas"]["children"].append(emergency_next_button())
    return scene


def write_all(write, root):
    write("Zelto/HyperCasual/Prefabs/ScalabilityAdWrapper.json", wrapper_template())
    path = os.path.join(root, "Scenes", "Main.json")
    with open(path) as f:
        scene = json.load(f)
    write("Scenes/Main.json", add_to_scene(scene))
