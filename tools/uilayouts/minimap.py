"""The minimap, the mission distance read-out with its pulsing icon ring, the navigator, the
minimap's camera and world marks, and the signal towers with their reward panel, for
uilayouts.py."""
import json
import os

from uilayouts import (CELL, DIM, GOLD, PANEL, WHITE, button, image, label, node, rect, text,
                       with_components)

MINIMAP_LAYER = "Minimap"
MINIMAP_SIZE = 340          # on the 1920 x 1080 reference canvas
MINIMAP_VIEW = 80           # metres from the centre to the picture's top edge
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
        # A head on a shaft, centred on the disc, so that it reads as an arrow at any turn.
        node("Arrow", [rect(size=(0, 0), pos=(0, 30))], [
            node("Head", [rect(size=(64, 48), pos=(0, 22)),
                          image(GOLD, "arrow", raycastTarget=False)]),
            node("Shaft", [rect(size=(20, 46), pos=(0, -20)),
                           image(GOLD, raycastTarget=False)]),
        ], oid="navigatorArrow"),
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
    return mark("MinimapIcon", color, (14, 14), MARK_HEIGHT, sprite, True, True)


def put_child(parent, child):
    kids = parent.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != child["name"]]
    kids.append(child)


# --- the signal towers ---

TOWER_SPOTS = [(0, (-154, 0, 124)), (1, (-154, 0, -108)), (2, (82, 0, -26))]
TOWER_COLOR = [0.75, 0.35, 1, 1]
TOWER_WAVES = [2, 3, 3]  # thugs per wave
TOWER_FREE = ["ItemCash500", "ItemTechPart20"]
TOWER_REWARDED = ["ItemCash2000", "ItemTechPart50"]


def tower_plate(tid):
    """The label and wave bar over the tower, on a screen canvas of the tower's own, drawn under
    the HUD: a tower seen behind the minimap or a button keeps to the world's side of them."""
    oid = f"tower{tid}"
    return {"name": "PlateCanvas", "layer": "UI", "components": [
        {"type": "Eng.RectTransform", "fields": {}},
        {"type": "Eng.Canvas", "fields": {"sortingOrder": -5}},
    ], "children": [
        node("Plate", [
            rect(anchor=(0, 0), size=(300, 110)),
            {"type": "Game.TowerPlate", "fields": {"target": {"object": oid}, "height": 34,
                                                   "maxDistance": 90,
                                                   "content": {"object": oid + "Content"}}},
        ], [
            node("Content", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                node("Label", [rect(size=(300, 56), pos=(0, 24)),
                               text("LOCKED", 40, TOWER_COLOR)], oid=oid + "Label"),
                node("ProgressBar", [rect(size=(240, 22), pos=(0, -24)),
                                     image([0, 0, 0, 0.6], "bar rounded", raycastTarget=False)], [
                    node("Fill", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                  image(TOWER_COLOR, "bar rounded", raycastTarget=False,
                                        fillMethod="Horizontal", fillAmount=0)],
                         oid=oid + "Fill"),
                ], oid=oid + "Bar", active=False),
            ], oid=oid + "Content"),
        ]),
    ]}


def signal_tower(tid, at):
    oid = f"tower{tid}"
    wave = lambda n: {"phaseData": [{"enemyData": {"asset": "ThugSpawnData"}, "groupID": 1}] * n}
    return {
        "name": f"SignalTower_{tid}", "id": oid, "position": list(at),
        "components": [
            {"type": "Game.RadioTower", "fields": {
                "id": tid,
                "enemiesGroupPrefab": {"template": "MissionGang"},
                "phases": [wave(n) for n in TOWER_WAVES],
                "missionIndicator": {"component": oid + "Marker", "type": "Eng.OffScreenTarget"},
                "lockedText": {"component": oid + "Label", "type": "Eng.Text"},
                "progressBar": {"object": oid + "Bar"},
                "progress": {"component": oid + "Fill", "type": "Eng.Image"},
                "towerCamera": {"object": oid + "Camera"}}},
        ],
        "children": [
            {"name": "Base", "layer": "Ground", "position": [0, 1, 0], "components": [
                {"type": "Eng.MeshRenderer", "fields": {"shape": "Box", "color": [0.3, 0.3, 0.34, 1],
                                                        "size": [4, 2, 4]}},
                {"type": "Eng.BoxCollider", "fields": {"size": [4, 2, 4]}}]},
            {"name": "Mast", "layer": "Props", "position": [0, 16, 0], "components": [
                {"type": "Eng.MeshRenderer", "fields": {"shape": "Cylinder",
                                                        "color": [0.55, 0.2, 0.2, 1],
                                                        "size": [0.8, 28, 0.8]}}]},
            {"name": "Dish", "layer": "Props", "position": [0, 30.5, 0], "components": [
                {"type": "Eng.MeshRenderer", "fields": {"shape": "Sphere", "color": TOWER_COLOR,
                                                        "size": [2.4, 2.4, 2.4]}}]},
            {"name": "Marker", "id": oid + "Marker", "position": [0, 3, 0], "components": [
                {"type": "Eng.OffScreenTarget", "fields": {"icon": "tower_icon",
                                                           "color": TOWER_COLOR,
                                                           "offset": [0, 0, 0]}}]},
            # The unlock cinematic's view: from across the street, up at the dish.
            {"name": "TowerCamera", "id": oid + "Camera", "active": False,
             "position": [14, 6, -14], "rotation": [-28, -45, 0],
             "components": [{"type": "Eng.VirtualCamera", "fields": {"priority": 50}}]},
            mark("MinimapIcon", TOWER_COLOR, (12, 12), MARK_HEIGHT, "tower_icon", True, False),
            tower_plate(tid),
        ],
    }


def radio_complete():
    cells = lambda oid: node(oid.capitalize(), [
        rect(size=(560, 200), pos=(0, 0)),
        {"type": "Eng.HorizontalLayoutGroup", "fields": {"spacing": 20,
                                                         "childAlignment": "MiddleCenter"}}],
        oid=oid)
    return node("RadioComplete", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 30}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.PanelSwitch"},
        {"type": "Game.RadioComplete", "fields": {
            "freeItem": [{"asset": a} for a in TOWER_FREE],
            "rewardedItem": [{"asset": a} for a in TOWER_REWARDED],
            "itemPrefab": {"template": "RewardCell"},
            "freeBox": {"object": "radioFreeBox"},
            "rewardedBox": {"object": "radioRewardedBox"},
            "claimFreeBtn": {"component": "radioClaimFree", "type": "Eng.Button"},
            "claimRWBtn": {"component": "radioClaimRW", "type": "Eng.Button"}}},
    ], [
        node("Panel", [rect(size=(1400, 760)), image(PANEL, "panel")], [
            label("Title", "SIGNAL TOWER UNLOCKED", 60, anchor=(0.5, 1), box=(1100, 90),
                  pos=(0, -70), color=GOLD),
            node("Free", [rect(size=(600, 420), pos=(-330, -10)), image(CELL, "panel")], [
                label("Caption", "FREE", 40, anchor=(0.5, 1), box=(500, 60), pos=(0, -50)),
                with_pos(cells("radioFreeBox"), (0, 20)),
                button("Claim", "CLAIM", (300, 90), (0, -150), "radioComplete", "ClaimFree",
                       oid="radioClaimFree"),
            ]),
            node("Rewarded", [rect(size=(600, 420), pos=(330, -10)), image(CELL, "panel")], [
                label("Caption", "WATCH A VIDEO", 40, anchor=(0.5, 1), box=(500, 60),
                      pos=(0, -50)),
                with_pos(cells("radioRewardedBox"), (0, 20)),
                button("Claim", "CLAIM", (300, 90), (0, -150), "radioComplete", "ClaimRewarded",
                       color=(0.95, 0.6, 0.1, 1), oid="radioClaimRW", icon="icon video"),
            ]),
            button("Close", "X", (84, 84), (-20, -20), "radioComplete", "Hide",
                   color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=44),
        ]),
    ], oid="radioComplete", active=False)


def with_pos(n, pos):
    for c in n["components"]:
        if c["type"] == "Eng.RectTransform":
            c["fields"]["anchoredPosition"] = list(pos)
    return n


def activate_button():
    """Shown by a tower while the hero stands at it; the tower listens to its clicks."""
    b = button("Activate", "ACTIVATE", (300, 100), (0, 260), "activateButton", "Hide",
               color=(0.55, 0.3, 0.95, 1), anchor=(0.5, 0), font=40, oid="activateButton")
    for c in b["components"]:
        if c["type"] == "Eng.Button":
            c["fields"]["onClick"] = []
    b["active"] = False
    return b


HUD_PANELS = [
    ("Minimap", minimap),
    ("MissionDistance", mission_distance),
    ("Navigator", navigator),
    ("ActivateButton", activate_button),
]

TEMPLATES = [
    ("BorderIcon", border_icon),
]

# World templates (folder, name, builder): a tower as the scene holds it, for the tests.
WORLD_TEMPLATES = [
    ("city", "SignalTower", lambda: signal_tower(0, (0, 0, 0))),
]

# On the shell's object: the towers' reward panel.
SHELL_PANELS = [
    ("RadioComplete", radio_complete),
]

SHELL_FIELDS = {
    "activateBtn": {"component": "activateButton", "type": "Eng.Button"},
    "radioComplete": {"object": "radioComplete"},
}


def finish(scene, data_dir):
    """The minimap's camera, its layer kept off the main camera, the registry's reference, and the
    missions' marks. The hero's mark is in his own template (player/Player.json, under Model)."""
    with open(os.path.join(data_dir, "config", "layers.json")) as f:
        layers = json.load(f)
    scene["objects"] = [o for o in scene["objects"]
                        if o.get("name") not in ("MinimapCamera", "SignalTowers")]
    scene["objects"].append(minimap_camera(layers))
    scene["objects"].append({"name": "SignalTowers", "children": [
        signal_tower(tid, at) for tid, at in TOWER_SPOTS]})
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
        for c in o.get("components", []):
            if c["type"] == "Game.SceneUIManager":
                c.setdefault("fields", {}).update(SHELL_FIELDS)
        if o.get("name") == "Missions":
            for mission in o.get("children", []):
                put_child(mission, mission_mark(mission))
