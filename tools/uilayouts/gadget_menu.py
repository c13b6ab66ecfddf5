"""The gadget and skill pages of the hero menu (card lists on a circle, the detail boxes), the
gadget models they show in the world, and the shell's skill preview panel. Part of uilayouts.py
through hero_menu.py, which puts the pages into the menu."""
from uilayouts import CELL, DIM, GOLD, WHITE, button, image, label, node, rect, text

GREEN = [0.3, 0.9, 0.4, 1]
BADGE = [0.95, 0.2, 0.25, 1]
COVER = [0.02, 0.03, 0.06, 0.6]

# The gadgets in list order, with the colour and shape of each one's model.
GADGETS = [("GadgetDrone", "Sphere", [0.3, 0.75, 1, 1]),
           ("GadgetWebBomb", "Sphere", [0.95, 0.95, 0.95, 1]),
           ("GadgetShockBlast", "Cylinder", [1, 0.85, 0.2, 1]),
           ("GadgetWingGear", "Box", [0.8, 0.25, 0.25, 1]),
           ("GadgetCompanion", "Capsule", [0.45, 0.9, 0.45, 1])]
SKILLS = ["SkillWebSlam", "SkillUltimateStrike", "SkillMegaBlast", "SkillDiveAttack",
          "SkillSlingshot", "SkillWaterSkate", "SkillLoopDeLoop", "SkillZipPointJump",
          "SkillComboPlus", "SkillCounter"]
CARDS = 5  # boxes on each list's circle
KIND_SPRITES = {"traversal": "panel rarity rare", "combat": "panel rarity legendary",
                "special": "panel rarity epic"}
# Where the gadget models stand: behind the gacha's cube, high over the city. The camera stands at
# world X 0, which the research screen's camera slide starts from and returns to.
GADGET_STAGE = [2.4, 400, 30]


def call(target, operation):
    return {"target": {"object": target}, "operation": operation}


def comp(oid, kind):
    return {"component": oid, "type": kind}


def badge(oid, checker):
    """A new badge in a card's corner, lit by its checker."""
    checker.setdefault("fields", {})["icon"] = {"object": oid}
    return node("Badge", [rect(size=(0, 0)), checker], [
        node("New", [rect(size=(40, 40), pos=(88, 108)), image(BADGE, "icon"),
                     {"type": "Game.NewIcon"}], oid=oid, active=False)])


def card(kind, k, own_fields, extra):
    """One box of a list: a button that turns it into focus, its marks and the cover on top."""
    oid = f"{kind}Card{k}"
    fields = {"locked": {"object": oid + "Locked"}, "done": {"object": oid + "Done"},
              "cover": {"object": oid + "Cover"},
              "gadgetIcon" if kind == "gm" else "skillIcon": comp(oid + "Icon", "Eng.Image"),
              "gadgetName" if kind == "gm" else "skillName": comp(oid + "Name", "Eng.Text")}
    fields.update(own_fields)
    box_type = "Game.GadgetContentBox" if kind == "gm" else "Game.SkillContentBox"
    checker = {"type": "Game.GadgetNewChecker" if kind == "gm" else "Game.SkillIconChecker"}
    return node(f"Card{k}", [
        rect(size=(230, 270)), image(CELL, "panel"), {"type": "Eng.CanvasGroup"},
        {"type": "Eng.Button", "fields": {"onClick": [call(oid, "Select")]}},
        {"type": box_type, "fields": fields},
    ], [
        node("Icon", [rect(size=(120, 120), pos=(0, 40)), image(WHITE, "icon " + (
            "gadget" if kind == "gm" else "skill"), raycastTarget=False)], oid=oid + "Icon"),
        # Sized for the longest name ("Ultimate Strike") inside the strip: text does not wrap.
        node("Name", [rect(size=(220, 50), pos=(0, -50)), text("", 26, WHITE)], oid=oid + "Name"),
        *extra(oid),
        node("Locked", [rect(size=(56, 56), pos=(-80, 108)), image(DIM, "icon lock",
                                                                    raycastTarget=False)],
             oid=oid + "Locked"),
        node("Done", [rect(size=(56, 56), pos=(-80, 108)), image(GREEN, "icon check",
                                                                  raycastTarget=False)],
             oid=oid + "Done", active=False),
        badge(oid + "New", checker),
        # Dims the cards out of focus; drawn over everything else on the card.
        node("Cover", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                       image(COVER, "panel", raycastTarget=False)], oid=oid + "Cover"),
    ], oid=oid)


def gadget_pips(oid):
    return [node("Levels", [rect(size=(200, 24), pos=(0, -96))], [
        node(f"Pip{i}", [rect(size=(24, 24), pos=(-72 + i * 36, 0)),
                         image([0, 0, 0, 1], "dot", raycastTarget=False)], oid=f"{oid}Pip{i}")
        for i in range(5)])]


def skill_back(oid):
    # The card's own image carries the kind's colour; this is the strip behind the name.
    return [node("Bg", [rect(size=(220, 54), pos=(0, -50)),
                        image(WHITE, KIND_SPRITES["traversal"], raycastTarget=False)],
                 oid=oid + "Bg")]


def card_list(kind, bank):
    cards = []
    for k in range(CARDS):
        oid = f"{kind}Card{k}"
        if kind == "gm":
            own = {"levels": [comp(f"{oid}Pip{i}", "Eng.Image") for i in range(5)]}
            cards.append(card(kind, k, own, gadget_pips))
        else:
            own = {"bg": comp(oid + "Bg", "Eng.Image"), "traversalBG": KIND_SPRITES["traversal"],
                   "combatBG": KIND_SPRITES["combat"], "specialBG": KIND_SPRITES["special"]}
            card_node = card(kind, k, own, skill_back)
            # The name sits over its strip.
            kids = card_node["children"]
            kids.insert(2, kids.pop(1))
            cards.append(card_node)
    return node("List", [
        rect(size=(1460, 300), pos=(0, 250)), image([0, 0, 0, 0]),
        {"type": "Eng.CircularList", "fields": {"radius": 560, "itemWidth": 240,
                                                "backScale": 0.6, "turnSpeed": 7}},
        bank,
    ], cards, oid=kind + "List")


def clip_screen(name, oid, size, pos):
    """A video screen: the image shows the picture of the player on its own object, by name."""
    return node(name, [rect(size=size, pos=pos), image(WHITE, "video:" + name,
                                                       raycastTarget=False),
                       {"type": "Eng.VideoPlayer", "fields": {"isLooping": True,
                                                              "playOnAwake": False}}], oid=oid)


def gadget_items():
    """The gadget list's items: one per gadget; each also lights the page button's badge."""
    return node("Items", [rect(size=(0, 0))], [
        node(f"Item{i}", [rect(size=(0, 0)),
                          {"type": "Game.GadgetUI", "fields": {
                              "gadgetData": {"asset": asset},
                              "gadgetModel": {"object": f"gadgetModel{i}"}}},
                          {"type": "Game.GadgetNewChecker", "fields": {
                              "gadgetData": {"asset": asset}}}], oid=f"gmItem{i}")
        for i, (asset, _, _) in enumerate(GADGETS)])


def gadget_info_box():
    oid = "gmInfo"
    buy = button("Buy", "BUY", (240, 90), (-60, -80), oid, "UnlockGadget",
                 color=(0.95, 0.6, 0.12, 1), oid="gmBuy", font=36)
    buy["children"].append(node("Price", [rect((1, 0.5), (200, 44), (110, 0))], [
        node("Icon", [rect((0, 0.5), (40, 40), (24, 0)), image(WHITE, "icon cash")]),
        label("Cost", "", 32, box=(160, 44), pos=(16, 0), color=GOLD, oid="gmCost")]))
    locked = label("Locked", "", 34, box=(420, 56), pos=(210, -40), color=DIM, oid="gmLocked")
    locked["children"] = [buy]
    return node("Info", [
        rect(size=(900, 400), pos=(-280, -110)), image([0.07, 0.09, 0.14, 0.9], "panel"),
        {"type": "Game.GadgetInfoBox", "fields": {
            "gadgetDes": comp("gmDes", "Eng.Text"),
            "gadgetCost": comp("gmCost", "Eng.Text"),
            "lockedGadgetLabel": comp("gmLocked", "Eng.Text"),
            "lockedUpgradeLabel": comp("gmLockedUpgrade", "Eng.Text"),
            "progressBar": comp("gmBar", "Eng.Image"),
            "upgradeBtn": {"object": "gmUpgrade"},
            "newIcon": {"object": "gmReady"},
            "equipBtn": {"object": "gmEquip"},
            "getMoneyPanel": {"object": "gmNoCash"},
            "videoPlayer": comp("gmClip", "Eng.VideoPlayer")}},
    ], [
        clip_screen("GadgetClip", "gmClip", (400, 225), (-220, 72)),
        node("Des", [rect(size=(420, 160), pos=(210, 100)),
                     text("", 32, WHITE, "UpperLeft")], oid="gmDes"),
        node("Progress", [rect(size=(400, 28), pos=(-220, -70)),
                          image([0, 0, 0, 0.6], "bar")], [
            node("Bar", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                         image([0.45, 0.85, 1, 1], "bar", type="Filled",
                               fillMethod="Horizontal", fillAmount=0)], oid="gmBar"),
        ], active=False),
        node("Ready", [rect(size=(60, 60), pos=(20, -70)), image(GREEN, "icon check")],
             oid="gmReady", active=False),
        button("Upgrade", "Upgrade", (300, 90), (-290, -140), "hmGadgetTab", "OpenReseach",
               color=(0.2, 0.7, 0.3, 1), oid="gmUpgrade", font=34),
        button("Equip", "EQUIP", (300, 90), (50, -140), oid, "OpenEquipWheel", oid="gmEquip",
               font=34),
        locked,
        label("LockedUpgrade", "Another gadget is in research", 30, box=(420, 50),
              pos=(210, -70), color=[1, 0.6, 0.3, 1], oid="gmLockedUpgrade", active=False),
        node("NoCash", [rect(size=(640, 240)), image([0.25, 0.08, 0.1, 0.97], "panel"),
                        {"type": "Game.PanelSwitch"}], [
            label("Text", "NOT ENOUGH CASH", 48, box=(600, 90), pos=(0, 40), color=GOLD),
            button("Close", "OK", (200, 84), (0, -60), "gmNoCash", "Hide", font=36),
        ], oid="gmNoCash", active=False),
    ], oid=oid)


def gadget_tab(page):
    return page("GadgetTab", "hmGadgetTab", [
        {"type": "Game.GadgetTab", "fields": {
            "worldSpaceUI": {"object": "gadgetStage"},
            "gadgetInfoBox": comp("gmInfo", "Game.GadgetInfoBox"),
            "wheel": comp("gadgetEquipWheel", "Game.GadgetWheelManager"),
            "researchPanel": comp("researchPanel", "Game.GadgetResearchPanel")}},
    ], [
        card_list("gm", {"type": "Game.GadgetListBank", "fields": {
            "gadgetTab": comp("hmGadgetTab", "Game.GadgetTab"),
            "gadgets": [comp(f"gmItem{i}", "Game.GadgetUI") for i in range(len(GADGETS))]}}),
        gadget_info_box(),
        gadget_items(),
    ])


def gadget_stage():
    """The gadget models in the world; the gadget page shows the focused one through its
    camera, to the right of the detail box."""
    models = []
    for i, (_, shape, color) in enumerate(GADGETS):
        models.append({"name": f"Model{i}", "id": f"gadgetModel{i}", "active": False,
                       "components": [
                           {"type": "Eng.MeshRenderer", "fields": {
                               "shape": shape, "color": color, "size": [1, 1, 1],
                               "castShadow": False}},
                           {"type": "Game.GadgetHoloEffect", "fields": {"speed": 1.5,
                                                                        "maxValue": 1.2}}]})
    return {"name": "GadgetStage", "id": "gadgetStage", "active": False,
            "position": GADGET_STAGE, "components": [{"type": "Game.WorldSpaceUI"}],
            "children": models + [
                {"name": "GadgetCamera", "id": "gadgetCamera",
                 "position": [-GADGET_STAGE[0], 0.6, -4],
                 "components": [{"type": "Eng.VirtualCamera", "fields": {
                     "priority": 30, "body": "Fixed"}},
                                {"type": "Game.GadgetPreviewCamera"}]}]}


def skill_info_box(prefix, name, size, pos, extra=(), wheel=None):
    """A skill detail box; prefix keeps the ids of each copy apart. A box outside the skills page
    names the equip wheel it opens."""
    oid = prefix + "Info"
    slots = [node(f"Slot{i}", [rect(size=(22, 22), pos=(50 * _ring(i)[0], 50 * _ring(i)[1])),
                               image(GOLD, "dot", raycastTarget=False)], oid=f"{prefix}Slot{i}",
                  active=False) for i in range(6)]
    return node(name, [
        rect(size=size, pos=pos), image(WHITE, KIND_SPRITES["traversal"]),
        {"type": "Game.SkillInfoBox", "fields": {
            "skillName": comp(prefix + "Name", "Eng.Text"),
            "skillBoxBg": comp(oid, "Eng.Image"),
            "skillDes": comp(prefix + "Des", "Eng.Text"),
            "lockedBtn": {"object": prefix + "Locked"},
            "unlockBtn": {"object": prefix + "Unlock"},
            "unlockedBtn": {"object": prefix + "Unlocked"},
            "equipBtn": {"object": prefix + "Equip"},
            "videoPlayer": comp(prefix + "Clip", "Eng.VideoPlayer"),
            "traversalBg": KIND_SPRITES["traversal"], "combatBg": KIND_SPRITES["combat"],
            "specialBg": KIND_SPRITES["special"],
            "equipPreviewSlots": [{"object": f"{prefix}Slot{i}"} for i in range(6)],
            **({"skillWheelManager": comp(wheel, "Game.SkillWheelManager")} if wheel else {})}},
    ], [
        node("Inner", [rect(stretch=((0, 0), (1, 1)), size=(-16, -16)),
                       image([0.07, 0.09, 0.14, 0.94], "panel", raycastTarget=False)]),
        clip_screen(name + "Clip", prefix + "Clip", (480, 270), (-size[0] / 2 + 280, 60)),
        label("Name", "", 48, box=(520, 64), pos=(size[0] / 2 - 300, 150), color=GOLD,
              oid=prefix + "Name", align="MiddleLeft"),
        # From the clip's edge to the box's: the longest description fits on one line.
        node("Des", [rect(size=(740, 150), pos=(size[0] / 2 - 390, 40)),
                     text("", 27, WHITE, "UpperLeft")], oid=prefix + "Des"),
        node("Locked", [rect(size=(520, 70), pos=(size[0] / 2 - 300, -140))], [
            node("Icon", [rect((0, 0.5), (56, 56), (30, 0)), image(DIM, "icon lock")]),
            label("Text", "Unlock the skill it needs first", 30, box=(450, 70), pos=(30, 0),
                  color=DIM)], oid=prefix + "Locked", active=False),
        node("Unlock", [rect(size=(520, 120), pos=(size[0] / 2 - 300, -140))], [
            button("Button", "UNLOCK", (280, 96), (-80, 0), oid, "UnlockSkill",
                   color=(0.95, 0.6, 0.12, 1), font=34)], oid=prefix + "Unlock", active=False),
        node("Unlocked", [rect(size=(520, 70), pos=(size[0] / 2 - 300, -140))], [
            node("Icon", [rect((0, 0.5), (56, 56), (30, 0)), image(GREEN, "icon check")]),
            label("Text", "UNLOCKED", 36, box=(450, 70), pos=(30, 0), color=GREEN)],
             oid=prefix + "Unlocked", active=False),
        node("Equip", [rect(size=(520, 120), pos=(size[0] / 2 - 300, -140))], [
            button("Button", "EQUIP", (280, 96), (-80, 0), oid, "OpenEquipWheel", font=34),
            node("Wheel", [rect(size=(130, 130), pos=(170, 0)), image(DIM, "ring",
                                                                       raycastTarget=False)],
                 slots)], oid=prefix + "Equip", active=False),
        *extra,
    ], oid=oid)


def _ring(i):
    import math
    a = math.radians(90 - i * 60)
    return round(math.cos(a), 4), round(math.sin(a), 4)


def skill_items():
    return node("Items", [rect(size=(0, 0))], [
        node(f"Item{i}", [rect(size=(0, 0)),
                          {"type": "Game.SkillUI", "fields": {"skillData": {"asset": asset}}},
                          {"type": "Game.SkillIconChecker", "fields": {
                              "skillData": {"asset": asset}}}], oid=f"skItem{i}")
        for i, asset in enumerate(SKILLS)])


def skill_tab(page):
    return page("SkillTab", "hmSkillTab", [
        {"type": "Game.SkillPropTab", "fields": {
            "skillInfoBox": comp("skInfo", "Game.SkillInfoBox"),
            "wheel": comp("skillEquipWheel", "Game.SkillWheelManager")}},
    ], [
        card_list("sk", {"type": "Game.SpecialListBank", "fields": {
            "skillPropTab": comp("hmSkillTab", "Game.SkillPropTab"),
            "skills": [comp(f"skItem{i}", "Game.SkillUI") for i in range(len(SKILLS))]}}),
        skill_info_box("sk", "Info", (1300, 400), (0, -110)),
        skill_items(),
    ])


def skill_preview_panel():
    """Shown by a skill reward's preview over play: the skill's detail box with a close button,
    and the equip wheel its equip button opens (the hero menu's own wheel is shut with the
    menu)."""
    import wheels
    close = button("Close", "X", (84, 84), (-20, -20), "preview", "Hide",
                   color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=44)
    wheel = wheels.equip_wheel("Skill", 6, "pvSkillEquipWheel")
    for c in wheel["components"]:
        if c["type"] == "Game.SkillWheelManager":
            c["fields"]["infoBox"] = comp("pvInfo", "Game.SkillInfoBox")
    return node("SkillPreviewPanel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image([0, 0, 0, 0.8]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 26}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.PanelSwitch"},
    ], [skill_info_box("pv", "SkillInfoBox", (1300, 460), (0, 0), [close],
                       wheel="pvSkillEquipWheel"), wheel], oid="preview", active=False)


def page_checkers():
    """What lights the two page buttons' badges: any gadget or skill that is new."""
    return {
        "hmGadgetTab": {"type": "Game.NewIconChecker", "fields": {"linkedIcons": [
            comp(f"gmItem{i}", "Game.GadgetNewChecker") for i in range(len(GADGETS))]}},
        "hmSkillTab": {"type": "Game.NewIconChecker", "fields": {"linkedIcons": [
            comp(f"skItem{i}", "Game.SkillIconChecker") for i in range(len(SKILLS))]}},
    }


def wire_menu(menu):
    """The research screen and the equip wheels of the hero menu reload the pages' detail boxes,
    and the research screen slides the gadget camera."""
    wiring = {"Game.GadgetWheelManager": ("infoBox", comp("gmInfo", "Game.GadgetInfoBox")),
              "Game.SkillWheelManager": ("infoBox", comp("skInfo", "Game.SkillInfoBox")),
              "Game.GadgetResearchPanel": ("previewCamera",
                                           comp("gadgetCamera", "Game.GadgetPreviewCamera"))}

    def walk(n):
        for c in n.get("components", []):
            if c["type"] in wiring:
                field, ref = wiring[c["type"]]
                c.setdefault("fields", {})[field] = ref
        for k in n.get("children", []):
            walk(k)
    walk(menu)
