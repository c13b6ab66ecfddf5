"""The menu tutorials: the step tutorials that lead from the HUD through the hero menu's level
reward track to a claim (and on to the gadget or skill list), their dark overlays with the
pointer and the skip button, the equip chain's popups and the hints over play. Part of
uilayouts.py, which writes what this builds into the data."""
import copy

from uilayouts import GOLD, WHITE, button, image, label, node, rect

OVERLAY = [0, 0, 0, 0.72]
OVERLAY_ORDER = 800  # above the hero menu and its panels; the lifted button draws at 888
POINTER_ORDER = 900
POPUP = [0.07, 0.09, 0.14, 0.96]

HUD_MENU_BUTTON = "menuAvatarBg"
# Ids given to the menu's controls that the steps lift: (id, name of the node, id of an ancestor).
STEP_IDS = [("hmProgressTabButton", "ProgressTabButton", "heroMenu"),
            ("hmGadgetTabButton", "GadgetTabButton", "heroMenu"),
            ("hmSkillTabButton", "SkillTabButton", "heroMenu"),
            ("skEquipButton", "Button", "skEquip")]
SPECIAL_SKILLS = ["SkillWebSlam", "SkillUltimateStrike", "SkillMegaBlast", "SkillDiveAttack"]


def btn(oid):
    return {"component": oid, "type": "Eng.Button"}


def overlay(oid):
    """The dark cover: it swallows every tap that misses the lifted button."""
    return node("Overlay", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image(OVERLAY),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": OVERLAY_ORDER}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.TutorialBlackPanel", "fields": {"hand": {"object": oid + "Hand"}}},
    ], [
        node("Hand", [rect(size=(190, 190)), image(GOLD, "ring", raycastTarget=False),
                      {"type": "Eng.Canvas", "fields": {"overrideSorting": True,
                                                        "sortingOrder": POINTER_ORDER}}], [
            label("Tap", "TAP", 34, box=(160, 50), pos=(0, -125), color=GOLD),
        ], oid=oid + "Hand"),
        button("Skip", "SKIP", (220, 90), (0, 60), oid, "SkipTutorial",
               color=(0.3, 0.34, 0.42, 1), anchor=(0.5, 0), font=36),
    ], oid=oid, active=False)


def step_tutorial(name, oid, kind, key, steps, own):
    fields = {"tutKey": key, "blackPanels": [{"object": oid + "Overlay"}], "steps": steps}
    fields.update(own)
    return node(name, [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                       {"type": kind, "fields": fields}],
                [overlay(oid + "Overlay")], oid=oid, active=False)


def gadget_tutorial():
    return step_tutorial("GadgetTutorial", "gadgetTutorial", "Game.GadgetTutorial",
                         "GadgetTutorial", [
                             btn(HUD_MENU_BUTTON), btn("hmProgressTabButton"), None,
                             btn("hmGadgetTabButton"), btn("gmCard1"), btn("gmUpgrade")], {
                             "progressLevelBox": {"object": "trackList"},
                             "gadgetList": {"component": "gmList", "type": "Eng.CircularList"},
                             "detectedGadget": {"asset": "GadgetWebBomb"},
                             "thirdLevelConfig": {"asset": "TrackLevel3"}})


def skill_tutorial():
    return step_tutorial("SkillTutorial", "skillTutorial", "Game.SkillTutorial", "SkillTutorial", [
        btn(HUD_MENU_BUTTON), btn("hmProgressTabButton"), None, btn("hmSkillTabButton"),
        btn("skCard1"), btn("skEquipButton")], {
        "progressLevelBox": {"object": "trackList"},
        "skillList": {"component": "skList", "type": "Eng.CircularList"},
        "detectedSkill": {"asset": "SkillWebSlam"},
        "sixthLevelConfig": {"asset": "TrackLevel6"}})


def progress_tutorial():
    return step_tutorial("ProgressTutorial", "progressTutorial", "Game.ProgressTutorial",
                         "ProgressTutorial", [btn(HUD_MENU_BUTTON), btn("hmProgressTabButton"), None],
                         {"progressLevelBox": {"object": "trackList"},
                          "firstLevelConfig": {"asset": "TrackLevel1"}})


def popup(name, oid, key, message, pos, order, pause):
    """A message that stays until its OK is tapped, pausing the game meanwhile where it shows
    over play (in the hero menu the menu holds the pause)."""
    ok = button("Ok", "OK", (200, 84), (0, -70), oid, "SetComplete", font=36)
    # Answered, the popup goes.
    for c in ok["components"]:
        if c["type"] == "Eng.Button":
            c["fields"]["onClick"].append({"target": {"object": oid}, "operation": "Hide"})
    return node(name, [
        rect(size=(1000, 250), pos=pos), image(POPUP, "panel"),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.TutorialUI", "fields": {"tutorialKey": key, "pause": pause}},
    ], [
        label("Text", message, 36, box=(960, 120), pos=(0, 45), color=GOLD),
        ok,
    ], oid=oid, active=False)


def equip_skill_tutorial():
    """The equip chain: a popup over play, then one over the hero menu."""
    return node("EquipSkillTutorial", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        {"type": "Game.EquipSkillTutorial", "fields": {
            "key": "EquipSkillTutorial",
            "activateSkills": [{"asset": s} for s in SPECIAL_SKILLS],
            "menu": {"component": "equipTutMenu", "type": "Game.TutorialUI"},
            "skill": {"component": "equipTutSkill", "type": "Game.TutorialUI"},
            "skillList": {"component": "skList", "type": "Eng.CircularList"}}},
    ], [
        popup("MenuPopup", "equipTutMenu", "EquipSkillTutorial_Menu",
              "NEW SKILL! EQUIP IT IN THE HERO MENU (TOP RIGHT)", (0, 120), 30, True),
    ], oid="equipSkillTutorial")


def equip_skill_popup():
    """The equip chain's second popup, shown in the hero menu."""
    return popup("EquipSkillPopup", "equipTutSkill", "EquipSkillTutorial_Skill",
                 "OPEN SKILLS AND EQUIP IT INTO A SLOT", (140, -330), 30,
                 False)


def hint(name, oid, message, pos, seconds=None):
    comps = [rect(size=(560, 110), pos=pos, anchor=(1, 0)), image(POPUP, "panel",
                                                                  raycastTarget=False)]
    if seconds:
        comps.append({"type": "Game.TutorialHint", "fields": {"showSeconds": seconds}})
    return node(name, comps, [label("Text", message, 34, box=(540, 100), color=GOLD)], oid=oid,
                active=False)


def special_hint():
    return hint("SpecialHint", "specialHint", "HOLD SPECIAL TO PICK A SKILL!", (-560, 520), 4)


def dodge_hint():
    return hint("DodgeHint", "dodgeHint", "AN ENEMY ATTACKS: DODGE (C)!", (-560, 420))


def play_hints():
    """The holders of the hints over play: each removes itself when its lesson is over."""
    return node("PlayHints", [rect(size=(0, 0))], [
        node("SpecialTut", [{"type": "Game.SpecialTut", "fields": {
            "key": "SpecialTut", "skillCheckList": [{"asset": s} for s in SPECIAL_SKILLS],
            "specialTut": {"object": "specialHint"}}}]),
        node("DodgeTutorial", [{"type": "Game.DodgeTutorial", "fields": {
            "dodgeTut": {"object": "dodgeHint"}}}]),
    ])


# Built on the shell, above the hero menu, in this order.
SHELL_PANELS = [("ProgressTutorial", progress_tutorial), ("GadgetTutorial", gadget_tutorial),
                ("SkillTutorial", skill_tutorial), ("EquipSkillTutorial", equip_skill_tutorial)]
MENU_PANELS = [("EquipSkillPopup", equip_skill_popup)]
HUD_PANELS = [("SpecialHint", special_hint), ("DodgeHint", dodge_hint),
              ("PlayHints", play_hints)]


def find(tree, pred):
    if pred(tree):
        return tree
    for k in tree.get("children", []):
        got = find(k, pred)
        if got:
            return got
    return None


def name_steps(scene):
    """Gives the menu's controls that the steps lift the ids the steps name them by."""
    for oid, name, ancestor in STEP_IDS:
        holder = None
        for o in scene["objects"]:
            holder = holder or find(o, lambda n: n.get("id") == ancestor)
        target = holder and find(holder, lambda n: n.get("name") == name)
        if not target:
            raise SystemExit(f"uilayouts: no {name} under {ancestor} for the tutorials")
        target["id"] = oid


def drop_stand_ins(shell):
    """The empty objects that held the tutorials' names in the hero menu give way to them."""
    names = {name for name, _ in SHELL_PANELS}

    def walk(n):
        kids = n.get("children", [])
        kids[:] = [k for k in kids if not (k.get("name") in names and not k.get("components"))]
        for k in kids:
            walk(k)
    walk(shell)


def wire_manager(scene):
    """The tutorial manager switches the track tutorials on."""
    for o in scene["objects"]:
        manager = find(o, lambda n: any(c["type"] == "Game.TutorialManager"
                                        for c in n.get("components", [])))
        if manager:
            for c in manager["components"]:
                if c["type"] == "Game.TutorialManager":
                    c.setdefault("fields", {}).update({
                        "progressTut": {"object": "progressTutorial"},
                        "gadgetTut": {"object": "gadgetTutorial"},
                        "skillTut": {"object": "skillTutorial"}})
            return


def stage(scene, hud, shell):
    """The tests' copy of what the tutorials reach: the HUD's menu button, the hero menu and the
    tutorials on the shell, under one root so that their references hold."""
    kids = [find(hud, lambda n: n.get("id") == HUD_MENU_BUTTON),
            find(shell, lambda n: n.get("id") == "heroMenu")]
    kids += [find(shell, lambda n: n.get("name") == name) for name, _ in SHELL_PANELS]
    return node("TutorialStage", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))],
                [copy.deepcopy(k) for k in kids])
