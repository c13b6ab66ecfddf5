"""The first launch: the intro cutscene (its cameras, the hero's stand-in and his two web shots),
its skip button, the guided swing's two hints at the swing button, and the tutorial manager
that runs the lesson. Part of uilayouts.py, which writes what this builds into the data."""
import copy
import json
import os

from uilayouts import GOLD, PANEL, WHITE, button, image, label, node, rect

# The hero comes in where the spawner stands: at the mouth of the alley at (42, 0, 62), facing
# +z, between the buildings at x 12..40 and x 45..71.
HERO_SPOT = [42, 0, 62]
SWING_BUTTON = (-230, 110)  # the HUD's swing button, anchored bottom right


def world_node(name, components, children=None, oid=None, position=None, active=True):
    n = {"name": name, "components": components}
    if oid:
        n["id"] = oid
    if position:
        n["position"] = list(position)
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def shot(name, position, look_at):
    return world_node(name, [{"type": "Eng.VirtualCamera", "fields": {
        "priority": 100, "body": "Fixed", "lookAt": {"object": look_at},
        "lens": {"fieldOfView": 50}}}], position=position, active=False)


def web_shot(name, kind, target_id):
    return world_node(name, [{"type": kind, "fields": {
        "hand": {"object": "introHand"}, "target": {"object": target_id},
        "webPrefab": {"template": "IntroWeb"}}}], active=False)


def intro_cutscene():
    x, y, z = HERO_SPOT
    return world_node("IntroCutscene", [
        {"type": "Eng.TimelinePlayer", "fields": {"timeline": "Intro", "playOnAwake": True}},
        {"type": "Game.IntroCutscene", "fields": {
            "ingameUI": {"object": "hud"},
            "spawner": {"object": "spawner"},
            "timeline": {"component": "introCutscene", "type": "Eng.TimelinePlayer"},
            "skipButton": {"object": "introSkip"}}},
    ], [
        # The hero as the cutscene shows him, standing where he will leap from.
        world_node("StandIn", [{"type": "Eng.FigureRenderer", "fields": {
            "color": [0.85, 0.1, 0.12, 1], "accent": [0.12, 0.2, 0.75, 1], "height": 1.8}}], [
            world_node("Hand", [], oid="introHand", position=[-0.35, 1.35, 0.25]),
            world_node("Head", [], oid="introHead", position=[0, 1.7, 0]),
        ], oid="introStandIn", position=HERO_SPOT),
        world_node("WallLeft", [], oid="introWebLeft", position=[40, 21, z + 15]),
        world_node("WallRight", [], oid="introWebRight", position=[45, 25, z + 19]),
        world_node("Alley", [], oid="introAlley", position=[x - 0.5, 3.4, z + 10]),
        shot("WideShot", [x - 2, 16, z - 24], "introHead"),
        shot("CloseShot", [x + 3, 3.2, z - 8], "introAlley"),
        web_shot("Web1", "Game.IntroCutsceneWeb1", "introWebLeft"),
        web_shot("Web2", "Game.IntroCutsceneWeb2", "introWebRight"),
    ], oid="introCutscene")


def skip_button():
    tree = button("IntroSkip", "SKIP", (220, 84), (-150, -70), "introCutscene", "Skip",
                  color=(0.1, 0.12, 0.18, 0.85), anchor=(1, 1), oid="introSkip", font=36)
    # Above the cutscene's screen and every panel: the only thing that answers while it plays.
    tree["components"][1:1] = [
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 70}},
        {"type": "Eng.CanvasRaycaster"}]
    return tree


def let_taps_through(tree):
    # A hint is drawn over the control it points at and must not take the taps meant for it.
    for c in tree.get("components", []):
        if c.get("type") in ("Eng.Image", "Eng.Text"):
            c.setdefault("fields", {})["raycastTarget"] = False
    for child in tree.get("children", []):
        let_taps_through(child)
    return tree


def swing_hint(name, oid, caption):
    bx, by = SWING_BUTTON
    # The caption stands above the top row of buttons, clear of every one of them.
    return let_taps_through(node(name, [rect((1, 0), (0, 0), (0, 0))], [
        node("Ring", [rect((1, 0), (150, 150), (bx, by)), image(GOLD, "frame")]),
        node("Box", [rect((1, 0), (420, 86), (bx - 40, by + 250)), image(PANEL, "panel")], [
            label("Text", caption, 34, box=(400, 80), color=WHITE),
        ]),
    ], oid=oid, active=False))


def tutorial_manager():
    # The menu tutorials' references (progress, gadget, skill) are wired by tutorials.py.
    return node("TutorialManager", [{"type": "Game.TutorialManager", "fields": {
        "swingTutorial": {"object": "swingTutorial"},
        "releaseTutorial": {"object": "releaseTutorial"},
        "glideTutorial": {"object": "glideTutorial"},
        "waterSlideTutorial": {"object": "waterSlideTutorial"},
    }}], oid="tutorialManager")


HUD_PANELS = [
    ("SwingTutorial", lambda: swing_hint("SwingTutorial", "swingTutorial", "HOLD SWING")),
    ("ReleaseTutorial", lambda: swing_hint("ReleaseTutorial", "releaseTutorial",
                                           "LET GO OF SWING")),
]
SHELL_PANELS = [("IntroSkip", skip_button)]


def intro_web(data_dir):
    """The cutscene's web: the swing web of the hero's first model, as a template of its own."""
    with open(os.path.join(data_dir, "templates", "player", "Player.json")) as f:
        hero = json.load(f)

    def find(tree):
        if tree.get("id") == "m0_SwingWeb":
            return tree
        for k in tree.get("children", []):
            found = find(k)
            if found:
                return found
        return None

    root = hero.get("root", hero)
    web = copy.deepcopy(find(root))
    if web is None:
        raise SystemExit("uilayouts: player/Player.json has no object with the id m0_SwingWeb")
    text = json.dumps(web).replace('"m0_', '"intro_')
    web = json.loads(text)
    web["name"] = "IntroWeb"
    web.pop("active", None)
    return web


def finish(scene, data_dir, hud, shell):
    """The cutscene at the scene's top level, the spawner left for it to switch on, the tutorial
    manager on the shell (out of the HUD, which panels hide), and the web template."""
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != "IntroCutscene"]
    scene["objects"].append(intro_cutscene())
    for o in scene["objects"]:
        if o.get("id") == "spawner":
            o["active"] = False
            o["components"] = [c for c in o["components"] if c["type"] != "Game.IntroHandOver"]
    hud["children"] = [k for k in hud.get("children", []) if k.get("name") != "TutorialManager"]
    shell["children"] = [k for k in shell["children"] if k.get("name") != "TutorialManager"]
    shell["children"].append(tutorial_manager())
    path = os.path.join(data_dir, "templates", "effects", "IntroWeb.json")
    with open(path, "w") as f:
        json.dump(intro_web(data_dir), f, indent=1)
        f.write("\n")
