#!/usr/bin/env python3
"""Builds the boss yards: the arena with its thug group swapped for one boss.

    tools/bossyards/bossyards.py [--data-dir data]

Each yard (data/scenes/<name>.json) is the arena scene whose enemy group "Thugs" becomes the
group "Boss", spawning the one boss from its spawn data (<Boss>SpawnData) 9 m in front of the
hero, and whose HUD is given its boss bar list. The group keeps the arena's difficulty (0, as a
boss fight's first pass has) and the boss is a level-1 boss over it, as its bar says. Run it again when the arena changes, and check
the output in.
"""
import argparse
import copy
import json
import os
import sys

YARDS = [("zedavodi", "ZedavOdi"), ("zavoz", "Zavoz"), ("revavoz", "RevaVoz")]
BOSS_PLACE = [0, 0, 9]
BOSS_TURN = [0, 180, 0]
BOSS_LEVEL = 1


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


def boss_group(thugs, boss):
    group = copy.deepcopy(thugs)
    group["name"] = "Boss"
    group.pop("rotation", None)
    fields = None
    for c in group["components"]:
        if c["type"] == "Game.EnemiesGroup":
            fields = c.setdefault("fields", {})
    if fields is None:
        sys.exit("bossyards: the arena's \"Thugs\" is no Game.EnemiesGroup")
    fields["enemiesData"] = [{"enemyData": {"asset": boss + "SpawnData"}, "level": BOSS_LEVEL,
                              "groupID": 1, "spawnPosition": {"object": "bossSpot"}}]
    group["children"] = [{"name": "BossSpot", "id": "bossSpot", "position": BOSS_PLACE,
                          "rotation": BOSS_TURN}]
    return group


def yard(arena, boss):
    scene = copy.deepcopy(arena)
    objects = scene["objects"]
    hud = find(objects, "HUD")
    objects[objects.index(hud)] = bar_list(hud)
    thugs = find(objects, "Thugs")
    objects[objects.index(thugs)] = boss_group(thugs, boss)
    return scene


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data-dir", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                       "data"))
    args = ap.parse_args()
    with open(os.path.join(args.data_dir, "scenes", "arena.json")) as f:
        arena = json.load(f)
    for scene_name, boss in YARDS:
        with open(os.path.join(args.data_dir, "scenes", scene_name + ".json"), "w") as f:
            json.dump(yard(arena, boss), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
