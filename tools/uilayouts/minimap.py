"""The minimap, the mission distance read-out with its pulsing icon ring, the navigator, and the
minimap's camera and world marks, for uilayouts.py."""
import json
import os

from uilayouts import DIM, GOLD, WHITE, image, label, node, rect, text

MINIMAP_LAYER = "Minimap"
MINIMAP_SIZE = 340          # on the 1920 x 1080 reference canvas
MINIMAP_VIEW = 70           # metres from the centre to the picture's top edge
MINIMAP_PIXELS = 320        # the camera's texture
CAMERA_HEIGHT = 400         # above everything in the city (the tallest towers are under 120 m)
MARK_HEIGHT = 125           # a mission's mark above its site, over the rooftops
# What the minimap camera shows of the world besides the marks: the ground, the buildings, water.
MINIMAP_SEES = ["Default", "Water", "Ground", "Climbable", MINIMAP_LAYER]


def layer_bits(names, layers):
    bits = 0
    for n in names:
        bits |= 1 << layers.index(n)
    return bits


def minimap():
    half = MINIMAP_SIZE / 2
    return node("Minimap", [
        rect(anchor=(0, 1), size=(MINIMAP_SIZE, MINIMAP_SIZE), pos=(50 + half, -170 - half)),
        image([0, 0, 0, 0.6], "panel"),
    ], [
        node("Picture", [rect(stretch=((0, 0), (1, 1)), size=(-16, -16)),
                         image(WHITE, "camera:MinimapCamera", raycastTarget=False)]),
        node("Frame", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                       image([1, 1, 1, 0.8], "frame", raycastTarget=False)]),
        # Border icons hang from the centre and swing their image along the rim.
        node("BorderIcons", [
            rect(size=(0, 0)),
            {"type": "Game.MinimapManager", "fields": {
                "minimapCamera": {"component": "minimapCamera", "type": "Game.MinimapCamera"},
                "borderIconPrefab": {"template": "BorderIcon"}}},
        ], oid="minimapManager"),
    ])


def border_icon():
    return node("BorderIcon", [
        rect(size=(0, 0)),
        {"type": "Game.BorderIcon", "fields": {"borderIcon": {"object": "borderIconImage"}}},
    ], [
        node("Image", [rect(size=(44, 44), pos=(0, MINIMAP_SIZE / 2 - 26)),
                       image(WHITE, "circle", raycastTarget=False)], oid="borderIconImage"),
    ])


def mission_distance():
    return node("MissionDistance", [
        rect(anchor=(0, 1), size=(MINIMAP_SIZE, 70), pos=(50 + MINIMAP_SIZE / 2,
                                                          -170 - MINIMAP_SIZE - 50)),
        {"type": "Game.MissionIndicator", "fields": {
            "distanceText": {"component": "missionDistanceText", "type": "Eng.Text"}}},
    ], [
        node("Icon", [rect((0, 0.5), (56, 56), (40, 0)), image(GOLD, "icon star",
                                                                raycastTarget=False)]),
        node("Ring", [
            rect((0, 0.5), (64, 64), (40, 0)),
            image(GOLD, "ring", raycastTarget=False),
            {"type": "Eng.TweenPlayer", "fields": {
                "kind": "Scale", "endValue": [1.6, 1.6, 1.6], "playOnEnable": False,
                "timing": {"duration": 1.2}}},
            {"type": "Game.MissionIconBorder", "fields": {
                "size": {"component": "missionIconRing", "type": "Eng.TweenPlayer"},
                "opacity": {"component": "missionIconFade", "type": "Eng.TweenPlayer"}}},
        ], [
            node("Fade", [rect(size=(0, 0)), {"type": "Eng.TweenPlayer", "fields": {
                "kind": "Fade", "target": {"object": "missionIconRing"}, "endAmount": 0,
                "playOnEnable": False, "timing": {"duration": 1.2}}}], oid="missionIconFade"),
        ], oid="missionIconRing"),
        node("Distance", [rect(stretch=((0, 0), (1, 1)), size=(-90, 0), pos=(45, 0)),
                          text("", 40, WHITE, "MiddleLeft")], oid="missionDistanceText"),
    ])


def navigator():
    return node("Navigator", [
        rect(anchor=(0.5, 1), size=(240, 220), pos=(0, -190)),
        {"type": "Game.Navigation", "fields": {
            "navigatorArrow": {"object": "navigatorArrow"},
            "distance": {"component": "navigatorDistance", "type": "Eng.Text"},
            "upArrow": {"object": "navigatorUp"},
            "downArrow": {"object": "navigatorDown"}}},
    ], [
        node("Back", [rect(size=(130, 130), pos=(0, 30)), image([0, 0, 0, 0.45], "circle",
                                                                 raycastTarget=False)]),
        node("Arrow", [rect(size=(70, 100), pos=(0, 30)), image(GOLD, "arrow",
                                                                 raycastTarget=False)],
             oid="navigatorArrow"),
        node("Distance", [rect(size=(240, 56), pos=(0, -70)), text("", 40, WHITE)],
             oid="navigatorDistance"),
        label("Up", "UP", 30, box=(80, 44), pos=(100, 60), color=DIM, oid="navigatorUp",
              active=False),
        label("Down", "DOWN", 30, box=(100, 44), pos=(100, 0), color=DIM, oid="navigatorDown",
              active=False),
    ], oid="navigator", active=False)


def minimap_camera(layers):
    return {
        "name": "MinimapCamera", "position": [0, CAMERA_HEIGHT, 0], "rotation": [90, 0, 0],
        "components": [
            {"type": "Eng.Camera", "fields": {
                "lens": {"orthographic": True, "orthographicSize": MINIMAP_VIEW,
                         "nearClipPlane": 1, "farClipPlane": CAMERA_HEIGHT + 50},
                "depth": -1,
                "backgroundColor": [0.12, 0.14, 0.18, 1],
                "cullingMask": layer_bits(MINIMAP_SEES, layers),
                "targetTexture": {"width": MINIMAP_PIXELS, "height": MINIMAP_PIXELS}}},
            {"type": "Game.MinimapCamera", "fields": {"isLocked": False}},
        ],
        "id": "minimapCamera",
    }


def mark(name, color, size, height, sprite, always_up, track, extra_children=None):
    n = {"name": name, "layer": MINIMAP_LAYER, "position": [0, height, 0],
         "components": [
             {"type": "Eng.MeshRenderer", "fields": {"shape": "Quad", "color": color,
                                                     "size": [size[0], size[1], 1],
                                                     "castShadow": False}},
             {"type": "Game.MinimapIcon", "fields": {"alwaysUp": always_up,
                                                     "trackOnBorder": track,
                                                     "sprite": sprite}}]}
    if extra_children:
        n["children"] = extra_children
    return n


def mission_mark(mission):
    """A mission's mark in its marker's colour and icon, kept on the rim while out of view."""
    sprite, color = "circle", GOLD
    for k in mission.get("children", []):
        for c in k.get("components", []):
            if c["type"] == "Eng.OffScreenTarget":
                sprite = c["fields"].get("icon", sprite)
                color = c["fields"].get("color", color)
    return mark("MinimapIcon", color, (9, 9), MARK_HEIGHT, sprite, True, True)


def put_child(parent, child):
    kids = parent.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != child["name"]]
    kids.append(child)


HUD_PANELS = [
    ("Minimap", minimap),
    ("MissionDistance", mission_distance),
    ("Navigator", navigator),
]

TEMPLATES = [
    ("BorderIcon", border_icon),
]


def finish(scene, data_dir):
    """The minimap's camera, its layer kept off the main camera, the registry's reference, and the
    missions' marks. The hero's mark is in his own template (player/Player.json, under Model)."""
    with open(os.path.join(data_dir, "config", "layers.json")) as f:
        layers = json.load(f)
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != "MinimapCamera"]
    scene["objects"].append(minimap_camera(layers))
    for o in scene["objects"]:
        if o.get("name") == "Main Camera":
            for c in o["components"]:
                if c["type"] == "Eng.Camera":
                    c.setdefault("fields", {})["cullingMask"] = (
                        0xffffffff & ~layer_bits([MINIMAP_LAYER], layers))
        for c in o.get("components", []):
            if c["type"] == "Game.SceneReferences":
                c.setdefault("fields", {})["minimapManager"] = {
                    "component": "minimapManager", "type": "Game.MinimapManager"}
        if o.get("name") == "Missions":
            for mission in o.get("children", []):
                put_child(mission, mission_mark(mission))
