"""The arena's death panel: the same panel the game scene's shell shows, in a shell object of the
arena's own ("UIShell", as in the game scene, so that the panel's keys answer it there too), with
the arena's UI shell pointing at it. Part of uilayouts.py, which writes what this builds into the
data; tools/bossyards/bossyards.py then carries it into the boss yards.
"""
import copy
import json
import os
import sys

from uilayouts import node, rect

SHELL_NAME = "UIShell"


def shell_holder(panels):
    """A top-level canvas for the panels that stop play, drawn over the arena's HUD."""
    return node(SHELL_NAME, [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        {"type": "Eng.Canvas"},
        {"type": "Eng.CanvasRaycaster"},
    ], [copy.deepcopy(p) for p in panels])


def put_dead_panel(data_dir, panel):
    path = os.path.join(data_dir, "scenes", "arena.json")
    with open(path) as f:
        scene = json.load(f)
    objects = scene["objects"]
    managers = [c for o in objects for c in o.get("components", [])
                if c["type"] == "Game.SceneUIManager"]
    if len(managers) != 1:
        sys.exit(f"uilayouts: the arena has {len(managers)} Game.SceneUIManager, not one")
    managers[0].setdefault("fields", {})["deadUI"] = {"object": panel["id"]}
    holder = shell_holder([panel])
    at = next((i for i, o in enumerate(objects) if o.get("name") == SHELL_NAME), None)
    if at is None:
        objects.append(holder)
    else:
        objects[at] = holder
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
