#!/usr/bin/env python3
"""Builds the boss yards: the arena with its thug group swapped for one boss.

    tools/bossyards/bossyards.py [--data-dir data]

Each yard (data/scenes/<name>.json) is the arena scene with the group "Thugs" taken out, the
boss's template (data/templates/enemies/<Boss>.json) placed 9 m in front of the hero, facing
him, and the HUD given its boss bar list. Run it again when the arena or a boss template
changes, and check the output in.
"""
import argparse
import copy
import json
import os
import sys

YARDS = [("zedavodi", "ZedavOdi"), ("zavoz", "Zavoz"), ("revavoz", "RevaVoz")]
BOSS_PLACE = [0, 0, 9]
BOSS_TURN = [0, 180, 0]


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    sys.exit(f"bossyards: the arena has no object \"{name}\"")


def bar_list(hud):
    """The HUD's boss bar list: bars stack down from the top middle of the screen."""
    hud = copy.deepcopy(hud)
    hud["components"].append({"type": "Game.BossMissionUI", "fields": {
        "bossHealth": {"template": "BossHealthBar"},
        "box": {"object": "bossBars"}}})
    for c in hud["components"]:
        if c["type"] == "Game.SceneUIManager":
            c.setdefault("fields", {})["bossMissionUI"] = {"component": "shell",
                                                          "type": "Game.BossMissionUI"}
    hud.setdefault("children", []).append({
        "name": "BossBars", "id": "bossBars", "layer": "UI",
        "components": [
            {"type": "Eng.RectTransform", "fields": {
                "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [520, 120],
                "anchoredPosition": [0, -80]}},
            {"type": "Eng.VerticalLayoutGroup", "fields": {"spacing": 6}}]})
    return hud


def yard(arena, boss_template):
    scene = copy.deepcopy(arena)
    objects = [o for o in scene["objects"] if o.get("name") != "Thugs"]
    if len(objects) == len(scene["objects"]):
        sys.exit("bossyards: the arena has no group \"Thugs\"")
    hud = find(objects, "HUD")
    objects[objects.index(hud)] = bar_list(hud)
    boss = copy.deepcopy(boss_template)
    boss["position"] = BOSS_PLACE
    boss["rotation"] = BOSS_TURN
    objects.append(boss)
    scene["objects"] = objects
    return scene


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data-dir", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                       "data"))
    args = ap.parse_args()
    with open(os.path.join(args.data_dir, "scenes", "arena.json")) as f:
        arena = json.load(f)
    for scene_name, boss in YARDS:
        with open(os.path.join(args.data_dir, "templates", "enemies", boss + ".json")) as f:
            template = json.load(f)
        with open(os.path.join(args.data_dir, "scenes", scene_name + ".json"), "w") as f:
            json.dump(yard(arena, template), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
