"""The gadget research screen and the two equip wheels of the hero menu. Part of uilayouts.py,
which writes what this builds into the data; the gadget and skills pages open them by their ids
("researchPanel", "gadgetEquipWheel", "skillEquipWheel")."""
import math

from uilayouts import CELL, DIM, GOLD, PANEL, WHITE, button, image, label, node, rect

LOCK = [0, 0, 0, 0.65]
# A menu wheel's slot stands out from the dimmed menu behind it, empty or not.
SLOT = [0.3, 0.48, 0.82, 1]


def call(target, operation, **arg):
    c = {"target": {"object": target}, "operation": operation}
    c.update(arg)
    return c


def closer(target, pos):
    return node("Close", [rect((1, 1), (90, 90), pos), image([0.8, 0.2, 0.2, 1], "button"),
                          {"type": "Eng.Button", "fields": {"onClick": [call(target, "Hide")]}}],
                [label("Label", "X", 44, box=(90, 90))])


def blueprint():
    pips = [node(f"Pip{i}", [rect((0.5, 0), (30, 14), (-72 + i * 36, 20)), image([0, 0, 0, 1])],
                 oid=f"rpPip{i}") for i in range(5)]
    return node("Blueprint", [rect((0, 1), (220, 220), (150, -150)), image(CELL, "panel"),
                              {"type": "Game.GadgetBlueprintBtn", "fields": {
                                  "icon": {"component": "rpIcon", "type": "Eng.Image"},
                                  "levels": [{"component": f"rpPip{i}", "type": "Eng.Image"}
                                             for i in range(5)],
                                  "locked": {"object": "rpLocked"}}}], [
        node("Icon", [rect(size=(160, 160), pos=(0, 14)), image(WHITE, "icon gadget")],
             oid="rpIcon"),
        node("Locked", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image(LOCK)],
             [label("Label", "LOCKED", 30, box=(200, 60), color=DIM)], oid="rpLocked",
             active=False),
        *pips,
    ], oid="rpBlueprint")


def research_panel():
    """The research screen of one gadget: the next level's three lines, its price and time, and
    the research, boost and claim buttons."""
    fields = {
        "gadgetIcon": {"component": "rpBlueprint", "type": "Game.GadgetBlueprintBtn"},
        "gadgetName": {"component": "rpName", "type": "Eng.Text"},
        "upgrade_1": {"component": "rpUpgrade1", "type": "Eng.Text"},
        "upgrade_2": {"component": "rpUpgrade2", "type": "Eng.Text"},
        "upgrade_3": {"component": "rpUpgrade3", "type": "Eng.Text"},
        "timer": {"component": "rpTimer", "type": "Eng.Text"},
        "progressBar": {"component": "rpProgress", "type": "Eng.Image"},
        "claimBtn": {"object": "rpClaim"},
        "researchBtn": {"object": "rpResearch"},
        "boostBtn": {"object": "rpBoost"},
        "techPartBox": {"object": "rpPrice"},
    }
    lines = [label(f"Upgrade{i}", "", 32, anchor=(0, 1), box=(560, 50), pos=(580, -250 - i * 56),
                   oid=f"rpUpgrade{i}", align="MiddleLeft") for i in (1, 2, 3)]
    return node("ResearchPanel", [
        rect(size=(1000, 760), pos=(-120, -110)), image([0.07, 0.09, 0.14, 0.98], "panel"),
        {"type": "Eng.CanvasGroup"},
        {"type": "Game.PanelSwitch"},
        {"type": "Game.GadgetResearchPanel", "fields": fields},
    ], [
        blueprint(),
        label("Name", "", 50, anchor=(0, 1), box=(620, 70), pos=(600, -90), color=GOLD,
              oid="rpName", align="MiddleLeft"),
        label("Next", "NEXT LEVEL", 30, anchor=(0, 1), box=(560, 44), pos=(580, -190),
              color=DIM, align="MiddleLeft"),
        *lines,
        label("Timer", "00:00:00", 44, anchor=(0.5, 0), box=(400, 60), pos=(0, 300),
              oid="rpTimer"),
        node("ProgressBack", [rect((0.5, 0), (800, 30), (0, 250)), image([0, 0, 0, 0.6], "bar")]),
        node("Progress", [rect((0.5, 0), (800, 30), (0, 250)),
                          image([0.45, 0.85, 1, 1], "bar", type="Filled",
                                fillMethod="Horizontal", fillAmount=0)], oid="rpProgress"),
        node("Price", [rect((0.5, 0), (300, 60), (0, 190))], [
            node("Icon", [rect((0, 0.5), (50, 50), (40, 0)), image([0.6, 0.9, 1, 1], "icon")]),
            label("Amount", "0", 40, anchor=(0, 0.5), box=(200, 60), pos=(170, 0),
                  align="MiddleLeft"),
        ], oid="rpPrice"),
        button("Research", "Upgrade", (340, 110), (-220, 90), "researchPanel", "Research",
               anchor=(0.5, 0), oid="rpResearch"),
        button("Boost", "-5 MIN", (300, 110), (200, 90), "researchPanel", "Boost",
               color=(0.95, 0.6, 0.15, 1), anchor=(0.5, 0), oid="rpBoost", icon="icon video"),
        inactive(button("Claim", "CLAIM", (400, 110), (0, 90), "researchPanel", "Claim",
                        color=(0.2, 0.7, 0.3, 1), anchor=(0.5, 0), oid="rpClaim")),
        closer("researchPanel", (-60, -60)),
    ], oid="researchPanel", active=False)


def inactive(n):
    n["active"] = False
    return n


def wheel_slot(kind, i, count, radius, wheel_id):
    """One slot of a menu wheel, placed counter-clockwise from the top."""
    angle = math.radians(360 / max(count, 6) * i)
    pos = (-math.sin(angle) * radius, math.cos(angle) * radius)
    oid = f"{wheel_id}Slot{i}"
    fields = {"boxID": i,
              "icon": {"component": oid + "Icon", "type": "Eng.Image"},
              "label": {"component": oid + "Name", "type": "Eng.Text"},
              "lockPanel": {"object": oid + "Lock"},
              "cooldown": {"component": oid + "Cooldown", "type": "Eng.Text"},
              "selectedSprite": "slot on", "unselectedSprite": "slot off"}
    children = [
        node("Icon", [rect(size=(110, 110), pos=(0, 14)),
                      image(WHITE, "icon", raycastTarget=False)], oid=oid + "Icon"),
        label("Name", "", 22, box=(160, 50), pos=(0, -58), oid=oid + "Name"),
        inactive(label("Cooldown", "", 30, box=(80, 40), pos=(0, 50), color=GOLD,
                       oid=oid + "Cooldown")),
    ]
    if kind == "Gadget":
        fields["charges"] = {"component": oid + "Charges", "type": "Eng.Text"}
        children.append(inactive(node("ChargeBox", [rect((1, 1), (44, 44), (-22, -22)),
                                                    image([0.1, 0.1, 0.1, 0.9], "icon")],
                                      [label("Charges", "", 26, box=(44, 44),
                                             oid=oid + "Charges")])))
    children.append(node("Lock", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                  image(LOCK, raycastTarget=False)],
                         [label("Label", "WATCH AD", 24, box=(170, 50), color=GOLD)],
                         oid=oid + "Lock", active=False))
    return node(f"Slot{i}", [
        rect(size=(180, 180), pos=pos), image(SLOT, "slot off"),
        {"type": "Eng.CanvasGroup"},
        {"type": "Eng.Button", "fields": {"onClick": [call(wheel_id, "SelectSlot", **{"int": i})]}},
        {"type": f"Game.{kind}WheelSlot", "fields": fields},
    ], children, oid=oid)


def buy_slot_popup(wheel_id):
    return node("BuySlot", [rect(size=(640, 360)), image([0.1, 0.12, 0.2, 0.98], "panel"),
                            {"type": "Game.PanelSwitch"}], [
        label("Title", "UNLOCK THIS SLOT?", 44, anchor=(0.5, 1), box=(600, 80), pos=(0, -70),
              color=GOLD),
        label("Text", "Watch a video to open it for good.", 30, box=(600, 60), pos=(0, 20)),
        button("Watch", "WATCH", (300, 100), (0, 80), wheel_id, "SlotPurchase",
               color=(0.95, 0.6, 0.15, 1), anchor=(0.5, 0), icon="icon video"),
        closer(wheel_id + "BuySlot", (-40, -40)),
    ], oid=wheel_id + "BuySlot", active=False)


def equip_wheel(kind, count, wheel_id):
    """The equip wheel of gadgets (four slots) or skills (six), over the page's detail box."""
    fields = {"slots": [{"component": f"{wheel_id}Slot{i}", "type": f"Game.{kind}WheelSlot"}
                        for i in range(count)],
              "popupBuySlot": {"object": wheel_id + "BuySlot"}}
    return node(f"{kind}EquipWheel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image([0, 0, 0, 0.7]),
        {"type": "Game.PanelSwitch"},
        {"type": f"Game.{kind}WheelManager", "fields": fields},
    ], [
        # The hero menu's header stays over the top of the screen: the wheel fits below it, and
        # its title sits in the ring's middle, between the slots.
        label("Title", f"EQUIP {kind.upper()}", 52, box=(800, 60), pos=(0, -40), color=GOLD),
        node("Wheel", [rect(size=(680, 680), pos=(0, -40))],
             [wheel_slot(kind, i, count, 250, wheel_id) for i in range(count)]),
        closer(wheel_id, (-80, -80)),
        buy_slot_popup(wheel_id),
    ], oid=wheel_id, active=False)


def gadget_equip_wheel():
    return equip_wheel("Gadget", 4, "gadgetEquipWheel")


def skill_equip_wheel():
    return equip_wheel("Skill", 6, "skillEquipWheel")


# (template name, builder): each is written as a template and put into the hero menu.
MENU_PANELS = [
    ("GadgetResearchPanel", research_panel),
    ("GadgetEquipWheel", gadget_equip_wheel),
    ("SkillEquipWheel", skill_equip_wheel),
]

# The research service of the game scene, which the registry points at.
RESEARCH_SERVICE = node("GadgetResearch", [{"type": "Game.GadgetResearchManager",
                                            "fields": {"researchLimit": 1}}],
                        oid="gadgetResearchManager")


def hud_slot_numbers(slot_node, kind):
    """A HUD wheel slot's cooldown (and for gadgets its charges), replacing those of the last run."""
    oid = slot_node["id"]
    kids = slot_node.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") not in ("Cooldown", "ChargeBox")]
    kids.append(inactive(label("Cooldown", "", 34, box=(120, 44), pos=(0, 70), color=GOLD,
                               oid=oid + "Cooldown")))
    for c in slot_node["components"]:
        if c["type"] == f"Game.{kind}WheelSlot":
            c["fields"]["cooldown"] = {"component": oid + "Cooldown", "type": "Eng.Text"}
            if kind == "Gadget":
                c["fields"]["charges"] = {"component": oid + "Charges", "type": "Eng.Text"}
    if kind == "Gadget":
        kids.append(inactive(node("ChargeBox", [rect(size=(48, 48), pos=(52, 110)),
                                                image([0.1, 0.1, 0.1, 0.9], "icon")],
                                  [label("Charges", "", 28, box=(48, 48), oid=oid + "Charges")])))


def wire_hud(objects):
    for o in objects:
        for c in o.get("components", []):
            for kind in ("Gadget", "Skill"):
                if c["type"] == f"Game.{kind}WheelSlot" and "id" in o:
                    hud_slot_numbers(o, kind)
        wire_hud(o.get("children", []))


def wire_scene(scene):
    """The research service in the scene, the registry's reference to it, and the numbers on the
    HUD wheels' slots."""
    wire_hud([o for o in scene["objects"] if o.get("name") == "HUD"])
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != RESEARCH_SERVICE["name"]]
    research = dict(RESEARCH_SERVICE)
    research.pop("layer", None)
    scene["objects"].append(research)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "Game.SceneReferences":
                c.setdefault("fields", {})["gadgetResearchManager"] = {
                    "component": "gadgetResearchManager", "type": "Game.GadgetResearchManager"}
