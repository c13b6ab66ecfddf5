"""The hero menu: its header, the tab buttons and the tab pages, and the HUD button that opens
it. Part of uilayouts.py, which writes what this builds into the data."""
import copy

import ad_panels
import gadget_menu

from uilayouts import (CELL, DIM, GOLD, WHITE, achievement_page, button, currency_box, image,
                       label, menu_button as avatar_button, node, rect, reward_cell, text,
                       track_page, track_preview_cell)

BACKDROP = [0.05, 0.06, 0.1, 0.97]
HEADER = [0.1, 0.12, 0.2, 1]
BADGE = [0.95, 0.2, 0.25, 1]

# The pages, in the order of their buttons: (button caption, object name, id).
TABS = [("SKINS", "SkinTab", "hmSkinTab"), ("GACHA", "GachaTab", "hmGachaTab"),
        ("SHOP", "ShopTab", "hmShopTab"), ("AWARDS", "AchievementTab", "hmAchievementTab"),
        ("REWARDS", "ProgressTab", "hmProgressTab"), ("GADGETS", "GadgetTab", "hmGadgetTab"),
        ("SKILLS", "SkillTab", "hmSkillTab")]
RARITY_BGS = ["panel rarity common", "panel rarity rare", "panel rarity epic",
              "panel rarity legendary"]
# The hero models' skins, in model order, with the colour of each one's preview figure.
SKINS = [("SkinClassic", [0.85, 0.15, 0.15, 1]), ("SkinStreet", [0.2, 0.45, 0.9, 1]),
         ("SkinStealth", [0.15, 0.15, 0.18, 1]), ("SkinIron", [0.8, 0.65, 0.2, 1])]

# What lights a tab button's badge, by the tab's id.
TAB_CHECKERS = {
    "hmAchievementTab": {"type": "Game.AchievementMenuChecker"},
    "hmProgressTab": {"type": "Game.ProgressNewChecker", "fields": {
        "progressManager": {"component": "hmProgressTab", "type": "Game.ProgressManager"}}},
    **gadget_menu.page_checkers(),
}

# The gacha's pool: (reward, weight, tier: 2 epic, 3 legendary).
GACHA_POOL = [("ItemCash500", 40, 0), ("ItemExp200", 30, 0), ("ItemTechPart20", 15, 0),
              ("ItemCash2000", 6, 0), ("ItemBlueprintDrone", 3, 2), ("ItemSkillWebSlam", 3, 2),
              ("ItemCardsStealth5", 2, 3), ("ItemCardsIron3", 1, 3)]
GACHA_STAGE = [0, 400, 0]  # high over the city, where only the gacha camera looks

SHOP_SECTIONS = ["FREE", "CASH", "NO ADS"]
SHOP_SECTION_HEIGHT = 460
SHOP_VIEW_HEIGHT = 680


def call(target, operation, **arg):
    c = {"target": {"object": target}, "operation": operation}
    c.update(arg)
    return c


def inactive(n):
    n["active"] = False
    return n


def badge(oid):
    """A new-item mark in a button's corner."""
    return node("New", [rect((1, 1), (44, 44), (-14, -14)), image(BADGE, "icon"),
                        {"type": "Game.NewIcon"}], oid=oid, active=False)


def header():
    return node("Header", [rect(stretch=((0, 1), (1, 1)), size=(0, 220), pos=(0, -110)),
                           image(HEADER, "panel")], [
        node("AvatarBG", [rect((0, 0.5), (180, 180), (120, 0)),
                          image(WHITE, "panel rarity common")], [
            node("Avatar", [rect(size=(140, 140)), image(WHITE, "icon skin")], oid="hmAvatar"),
        ], oid="hmAvatarBg"),
        label("Name", "", 50, anchor=(0, 0.5), box=(420, 64), pos=(450, 50), color=GOLD,
              oid="hmName", align="MiddleLeft"),
        label("Level", "", 34, anchor=(0, 0.5), box=(420, 50), pos=(450, -4), oid="hmLevel",
              align="MiddleLeft"),
        node("ExpBack", [rect((0, 0.5), (420, 24), (450, -56)), image([0, 0, 0, 0.6], "bar")]),
        node("Exp", [rect((0, 0.5), (420, 24), (450, -56)),
                     image([0.45, 0.85, 1, 1], "bar", type="Filled", fillMethod="Horizontal",
                           fillAmount=0)], oid="hmExp"),
        *stat("Health", "icon heart", [1, 0.3, 0.35, 1], "hmHealth", (780, 40)),
        *stat("Energy", "icon energy", [0.35, 0.85, 1, 1], "hmEnergy", (780, -40)),
        *stat("Power", "icon attack", [1, 0.6, 0.2, 1], "hmPower", (1120, 40)),
        wallet(),
        # Ten taps here open the developer overlay; nothing shows where it is.
        node("Secret", [rect((1, 0.5), (140, 140), (-300, 0)), image([1, 1, 1, 0]),
                        {"type": "Eng.Button", "fields": {"onClick": [
                            call("heroMenu", "ClickCheat")]}}]),
        button("Close", "X", (120, 120), (-100, 0), "heroMenu", "CloseMenu",
               color=(0.8, 0.2, 0.2, 1), anchor=(1, 0.5), font=52),
    ])


def wallet():
    """Cash and tech parts under the power stat; the header shows the level already."""
    box = currency_box()
    box["components"][0] = rect((0, 0.5), (780, 70), (1550, -40))
    for c in box["components"]:
        if c["type"] == "Game.CurrencyBox":
            c["fields"]["showLevel"] = False
    return box


def stat(name, icon, color, oid, pos):
    x, y = pos
    return [node(name + "Icon", [rect((0, 0.5), (48, 48), (x, y)), image(color, icon)]),
            label(name, "", 36, anchor=(0, 0.5), box=(260, 56), pos=(x + 170, y), oid=oid,
                  align="MiddleLeft")]


def tab_buttons():
    kids = []
    for i, (caption, name, oid) in enumerate(TABS):
        hides = [call(other, "HideTab") for _, _, other in TABS if other != oid]
        kids.append(node(name + "Button", [
            rect((0, 1), (260, 100), (170, -300 - i * 116)), image([0.16, 0.55, 0.95, 1], "button"),
            {"type": "Eng.Button", "fields": {"onClick": hides + [call(oid, "OpenTab")]}},
            {"type": "Game.PropButton", "fields": {"newIcon": {"object": oid + "Badge"},
                                                   "selectColor": GOLD,
                                                   "deselectColor": WHITE}},
        ], [label("Label", caption, 40, box=(260, 100)), badge(oid + "Badge")]))
        if oid in TAB_CHECKERS:
            checker = copy.deepcopy(TAB_CHECKERS[oid])
            checker.setdefault("fields", {})["icon"] = {"object": oid + "Badge"}
            kids[-1]["components"].append(checker)
        if oid == "hmSkinTab":
            # Lit while some skin's cards are complete and it can be unlocked.
            kids[-1]["components"].append({"type": "Game.NewIconChecker", "fields": {
                "icon": {"object": oid + "Badge"},
                "linkedIcons": [{"component": f"skinModel{k}", "type": "Game.SkinNewChecker"}
                                for k in range(len(SKINS))]}})
    return kids


def page(name, oid, components, children, active=False):
    return node(name, [rect((0.5, 0.5), (1500, 820), (140, -100))] + components, children,
                oid=oid, active=active)


def shop_tab():
    top = (len(SHOP_SECTIONS) * SHOP_SECTION_HEIGHT - SHOP_VIEW_HEIGHT)
    offsets, thresholds = [], []
    for i in range(len(SHOP_SECTIONS)):
        down = min(1.0, i * SHOP_SECTION_HEIGHT / top)
        offsets.append(round(1 - down, 4))
    for i in range(len(SHOP_SECTIONS)):
        # A section lights once the list has scrolled past the middle of the gap to the next.
        nxt = 1 - offsets[i + 1] if i + 1 < len(SHOP_SECTIONS) else 1.01
        here = 1 - offsets[i]
        thresholds.append(round((here + nxt) / 2 if i + 1 < len(SHOP_SECTIONS) else nxt, 4))
    sections = []
    for i, title in enumerate(SHOP_SECTIONS):
        sections.append(node(f"Section{i}", [
            rect(size=(1440, SHOP_SECTION_HEIGHT)), image(CELL, "panel"),
            {"type": "Eng.LayoutElement", "fields": {"preferredHeight": SHOP_SECTION_HEIGHT}},
        ], [
            label("Title", title, 44, anchor=(0.5, 1), box=(800, 70), pos=(0, -50), color=GOLD),
            # The section's packs go here, side by side.
            node("Packs", [rect(stretch=((0, 0), (1, 1)), size=(-40, -120), pos=(0, -40)),
                           {"type": "Eng.HorizontalLayoutGroup", "fields": {
                               "spacing": 24, "childAlignment": "MiddleCenter"}}],
                 ad_panels.shop_packs(i), oid=f"hmShopPacks{i}"),
        ]))
    tabs = []
    for i, title in enumerate(SHOP_SECTIONS):
        tabs.append(node(f"Section{i}Tab", [
            rect((0.5, 1), (300, 84), (-340 + i * 340, -50)),
            image(WHITE, "panel tab on" if i == 0 else "panel tab off"),
            {"type": "Eng.Button", "fields": {"onClick": [call("hmShopTab", "SetScroll",
                                                                **{"int": i})]}},
        ], [label("Label", title, 36, box=(300, 84), color=[0.05, 0.06, 0.1, 1])],
            oid=f"hmShopSection{i}"))
    return page("ShopTab", "hmShopTab", [
        {"type": "Game.ShopTab", "fields": {
            "successPanel": {"object": "hmShopSuccess"},
            "active": "panel tab on", "inactive": "panel tab off",
            "tabs": [{"component": f"hmShopSection{i}", "type": "Eng.Image"}
                     for i in range(len(SHOP_SECTIONS))],
            "contentBox": {"component": "hmShopList", "type": "Eng.ScrollView"},
            "scrollThreshold": thresholds, "scrollOffset": offsets}},
    ], [
        *tabs,
        node("List", [rect((0.5, 1), (1460, SHOP_VIEW_HEIGHT), (0, -120 - SHOP_VIEW_HEIGHT / 2)),
                      {"type": "Eng.RectMask"},
                      {"type": "Eng.ScrollView", "fields": {
                          "content": {"component": "hmShopContent", "type": "Eng.RectTransform"},
                          "vertical": True, "horizontal": False}}], [
            node("Content", [rect(stretch=((0, 1), (1, 1)), size=(0, 0), pivot=(0.5, 1)),
                             {"type": "Eng.VerticalLayoutGroup", "fields": {
                                 "spacing": 0, "childControlWidth": True,
                                 "childControlHeight": True, "childForceExpandWidth": True,
                                 "childForceExpandHeight": False}},
                             {"type": "Eng.ContentSizeFitter",
                              "fields": {"verticalFit": "PreferredSize"}}],
                 sections, oid="hmShopContent"),
        ], oid="hmShopList"),
        # Shown by a pack once it is paid for; it goes again by itself (the menu runs paused).
        node("Success", [rect(size=(700, 260)), image([0.1, 0.35, 0.18, 0.97], "panel"),
                         {"type": "Game.AutoDisable",
                          "fields": {"time": 1.5, "isRealtime": True}}], [
            label("Text", "CLAIMED!", 64, box=(700, 260), color=GOLD),
        ], oid="hmShopSuccess", active=False),
    ])


def pool(entries):
    return [{"id": i + 1, "itemData": {"asset": name}, "weight": weight, "tier": tier}
            for i, (name, weight, tier) in enumerate(entries)]


def skin_reward_cell():
    """A reward cell for skin cards: the plain cell, taller, with the word SKIN over the icon."""
    cell = copy.deepcopy(reward_cell())
    cell["name"] = "SkinRewardCell"
    cell["components"][0]["fields"]["sizeDelta"] = [180, 230]
    cell["children"].append(label("Kind", "SKIN", 28, anchor=(0.5, 1), box=(170, 40),
                                  pos=(0, -26), color=GOLD))
    return cell


def cash_button(name, caption, price, draws, x, oid):
    b = button(name, caption, (320, 110), (x, -290), "hmGachaTab", "GachaCash", draws,
               color=(0.95, 0.6, 0.12, 1), oid=oid, font=38)
    b["children"].append(node("Price", [rect((0.5, 0), (200, 40), (0, -26))], [
        node("Icon", [rect((0, 0.5), (36, 36), (20, 0)), image(WHITE, "icon cash")]),
        label("Amount", str(price), 30, box=(140, 40), pos=(10, 0), color=GOLD)]))
    return b


def skin_stat(name, icon, color, oid, y):
    return [node(name + "Icon", [rect(size=(48, 48), pos=(240, y)), image(color, icon)]),
            label(name, "", 36, box=(360, 56), pos=(460, y), oid=oid, align="MiddleLeft")]


def skin_tab():
    unlock = button("Unlock", "UNLOCK", (320, 110), (-180, -300), "hmSkinTab", "UnlockSkin",
                    color=(0.2, 0.7, 0.3, 1), oid="hmSkinUnlock", font=36)
    unlock["children"].append(node("Badge", [rect(size=(0, 0)), {
        "type": "Game.NewIconChecker", "fields": {"icon": {"object": "hmSkinUnlockNew"}}}],
        [badge_at("hmSkinUnlockNew")]))
    unlock["children"][-1]["children"][0]["components"][0] = rect(size=(44, 44), pos=(150, 45))
    return page("SkinTab", "hmSkinTab", [
        {"type": "Game.SkinTab", "fields": {
            "worldSpaceUI": {"object": "skinStage"},
            "skins": [{"component": f"skinModel{i}", "type": "Game.SkitterSkin"}
                      for i in range(len(SKINS))],
            "skinPrefab": {"template": "SkinIcon"},
            "skinIconBox": {"object": "hmSkinIcons"},
            "unlockBtn": {"object": "hmSkinUnlock"},
            "equipBtn": {"object": "hmSkinEquip"},
            "tryBtn": {"object": "hmSkinTry"},
            "usingImg": {"object": "hmSkinUsing"},
            "messagePrefab": {"template": "SkinMessage"},
            "skinName": {"component": "hmSkinName", "type": "Eng.Text"},
            "cardCount": {"component": "hmSkinCards", "type": "Eng.Text"},
            "health": {"component": "hmSkinHealth", "type": "Eng.Text"},
            "energy": {"component": "hmSkinEnergy", "type": "Eng.Text"},
            "damage": {"component": "hmSkinDamage", "type": "Eng.Text"},
            "cooldown": {"component": "hmSkinCooldown", "type": "Eng.Text"},
            "avatar": {"component": "hmSkinAvatar", "type": "Eng.Image"},
            "avatarBg": {"component": "hmSkinAvatarBg", "type": "Eng.Image"},
            "rarityBgs": RARITY_BGS}},
    ], [
        node("Icons", [rect(size=(1400, 210), pos=(0, 290)),
                       {"type": "Eng.HorizontalLayoutGroup", "fields": {
                           "spacing": 24, "childAlignment": "MiddleCenter"}}], oid="hmSkinIcons"),
        node("AvatarBG", [rect(size=(240, 240), pos=(-560, 10)),
                          image(WHITE, "panel rarity common")], [
            node("Avatar", [rect(size=(190, 190)), image(WHITE, "icon skin")], oid="hmSkinAvatar"),
        ], oid="hmSkinAvatarBg"),
        label("Name", "", 56, box=(520, 70), pos=(-170, 110), color=GOLD, oid="hmSkinName",
              align="MiddleLeft"),
        node("Cards", [rect(size=(300, 56), pos=(-250, 40)),
                       text("", 40, WHITE, "MiddleLeft")], [
            node("CardIcon", [rect((0, 0.5), (48, 48), (-30, 0)), image(GOLD, "icon star")]),
        ], oid="hmSkinCards"),
        *skin_stat("Health", "icon heart", [1, 0.3, 0.35, 1], "hmSkinHealth", 130),
        *skin_stat("Energy", "icon energy", [0.35, 0.85, 1, 1], "hmSkinEnergy", 60),
        *skin_stat("Damage", "icon attack", [1, 0.6, 0.2, 1], "hmSkinDamage", -10),
        *skin_stat("Cooldown", "icon focus", [0.7, 0.7, 1, 1], "hmSkinCooldown", -80),
        button("Equip", "EQUIP", (320, 110), (-180, -300), "hmSkinTab", "EquipSkin",
               oid="hmSkinEquip", font=36),
        unlock,
        button("Try", "TRY", (320, 110), (180, -300), "hmSkinTab", "TrySkin",
               color=(0.95, 0.6, 0.12, 1), oid="hmSkinTry", icon="icon video", font=36),
        inactive(label("Using", "IN USE", 40, box=(320, 110), pos=(-180, -300),
                       color=[0.3, 0.9, 0.4, 1], oid="hmSkinUsing")),
    ], active=True)


def skin_stage():
    """The hero models' previews, in the world beside the gacha's cube; the page shows the
    selected one."""
    return {"name": "SkinStage", "id": "skinStage", "active": False,
            "position": [GACHA_STAGE[0] + 10, GACHA_STAGE[1], GACHA_STAGE[2]], "children": [
                {"name": f"Model{i}", "active": False, "components": [
                    {"type": "Eng.MeshRenderer", "fields": {
                        "shape": "Capsule", "color": color, "size": [0.7, 1.8, 0.7],
                        "offset": [0, 0.9, 0]}},
                    {"type": "Game.SkitterSkin",
                     "fields": {"skinData": {"asset": asset}}},
                    {"type": "Game.SkinNewChecker"},
                ], "id": f"skinModel{i}"} for i, (asset, color) in enumerate(SKINS)]}


def gacha_tab():
    return page("GachaTab", "hmGachaTab", [
        {"type": "Game.GachaTab", "fields": {
            "worldSpaceUI": {"object": "gachaStage"},
            "gachaItems": pool(GACHA_POOL),
            "box": {"component": "hmGachaGrid", "type": "Eng.GridLayoutGroup"},
            "itemPrefab": {"template": "RewardCell"},
            "itemPrefabSkin": {"template": "SkinRewardCell"},
            "gachaCamera": {"object": "gachaCamera"},
            "rubikCube": {"component": "gachaCube", "type": "Game.GachaRubik"},
            "closeBtn": {"object": "hmGachaClose"},
            "infoBoard": {"object": "hmGachaInfo"},
            "freeText": {"component": "hmGachaFreeText", "type": "Eng.Text"},
            "gachaFreeBtn": {"component": "hmGachaFree", "type": "Eng.Button"},
            "gachaSingleBtn": {"component": "hmGachaSingle", "type": "Eng.Button"},
            "gachaMultiBtn": {"component": "hmGachaMulti", "type": "Eng.Button"}}},
    ], [
        label("Title", "MYSTERY CUBE", 56, anchor=(0.5, 1), box=(900, 80), pos=(-300, -50),
              color=GOLD),
        node("Free", [rect(size=(320, 110), pos=(-540, -290)),
                      image([0.2, 0.7, 0.3, 1], "button"),
                      {"type": "Eng.Button", "fields": {"onClick": [
                          call("hmGachaTab", "GachaRewarded")]}}], [
            node("Icon", [rect((0, 0.5), (54, 54), (50, 0)), image(WHITE, "icon video")]),
            label("Label", "FREE (3/3)", 36, box=(320, 110), pos=(24, 0), oid="hmGachaFreeText"),
        ], oid="hmGachaFree"),
        cash_button("Single", "x1", 100, 1, -180, "hmGachaSingle"),
        cash_button("Multi", "x10", 1000, 10, 180, "hmGachaMulti"),
        button("Info", "INFO", (200, 110), (500, -290), "hmGachaTab", "ToggleInfoBoard",
               color=(0.3, 0.34, 0.42, 1), font=36),
        node("Grid", [rect(size=(1000, 420), pos=(-250, 30)),
                      {"type": "Eng.GridLayoutGroup", "fields": {
                          "cellSize": [180, 180], "spacing": [16, 16],
                          "constraint": "FixedColumnCount", "constraintCount": 5,
                          "childAlignment": "MiddleCenter"}}], oid="hmGachaGrid"),
        inactive(button("Collect", "COLLECT", (340, 110), (-250, -160), "hmGachaTab", "Clean",
                        color=(0.2, 0.7, 0.3, 1), oid="hmGachaClose")),
        gacha_info_board(),
    ])


def gacha_info_board():
    board = node("InfoBoard", [
        rect(size=(1400, 780)), image([0.07, 0.09, 0.14, 0.98], "panel"),
        {"type": "Game.GachaInfoBoard", "fields": {
            "skinBox": {"object": "hmGachaInfoSkins"},
            "itemBox": {"object": "hmGachaInfoItems"},
            "skinPrefab": {"template": "SkinRewardCell"},
            "itemPrefab": {"template": "RewardCell"},
            "skinItems": [{"asset": n} for n, _, _ in GACHA_POOL if "Cards" in n],
            "itemItems": [{"asset": n} for n, _, _ in GACHA_POOL if "Cards" not in n]}},
    ], [
        label("Title", "WHAT THE CUBE HOLDS", 50, anchor=(0.5, 1), box=(900, 80), pos=(0, -50),
              color=GOLD),
        label("SkinsTitle", "SKINS", 36, anchor=(0.5, 1), box=(400, 50), pos=(0, -120),
              color=DIM),
        node("Skins", [rect(size=(1300, 240), pos=(0, 150)),
                       {"type": "Eng.HorizontalLayoutGroup", "fields": {
                           "spacing": 20, "childAlignment": "MiddleCenter"}}],
             oid="hmGachaInfoSkins"),
        label("ItemsTitle", "ITEMS", 36, box=(400, 50), pos=(0, -10), color=DIM),
        node("Items", [rect(size=(1300, 200), pos=(0, -150)),
                       {"type": "Eng.HorizontalLayoutGroup", "fields": {
                           "spacing": 20, "childAlignment": "MiddleCenter"}}],
             oid="hmGachaInfoItems"),
        node("Close", [rect((1, 1), (84, 84), (-20, -20)), image([0.8, 0.2, 0.2, 1], "button"),
                       {"type": "Eng.Button", "fields": {"onClick": [
                           call("hmGachaTab", "ToggleInfoBoard", bool=False)]}}],
             [label("Label", "X", 44, box=(84, 84))]),
    ], oid="hmGachaInfo", active=False)
    return board


def gacha_stage():
    """The cube and its camera, in the world; the gacha page shows them as its world view."""
    return {"name": "GachaStage", "id": "gachaStage", "active": False,
            "position": GACHA_STAGE, "components": [{"type": "Game.WorldSpaceUI"}],
            "children": [
                {"name": "Cube", "id": "gachaCube", "components": [
                    {"type": "Eng.MeshRenderer", "fields": {
                        "shape": "Box", "color": [0.55, 0.25, 0.85, 1], "size": [1.2, 1.2, 1.2],
                        "castShadow": False}},
                    {"type": "Game.TriggerMotion", "fields": {"poses": [
                        {"trigger": "Open", "localEuler": [25, 225, 15],
                         "localScale": [1.35, 1.35, 1.35], "seconds": 0.6},
                        {"trigger": "Close", "localEuler": [0, 45, 0],
                         "localScale": [1, 1, 1], "seconds": 0.3}]}},
                    {"type": "Game.GachaRubik", "fields": {
                        "animator": {"component": "gachaCube", "type": "Game.TriggerMotion"}}},
                ], "rotation": [0, 45, 0]},
                {"name": "GachaCamera", "id": "gachaCamera", "position": [-0.9, 0.2, -4.5],
                 "components": [{"type": "Eng.VirtualCamera", "fields": {
                     "priority": 30, "body": "Fixed"}}]},
            ]}


def hero_menu():
    return node("HeroMenu", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 25}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.HeroUIManager"},
        {"type": "Game.MenuUIManager", "fields": {
            "characterName": {"component": "hmName", "type": "Eng.Text"},
            "level": {"component": "hmLevel", "type": "Eng.Text"},
            "health": {"component": "hmHealth", "type": "Eng.Text"},
            "energy": {"component": "hmEnergy", "type": "Eng.Text"},
            "power": {"component": "hmPower", "type": "Eng.Text"},
            "characterAvatar": {"component": "hmAvatar", "type": "Eng.Image"},
            "characterAvatarBG": {"component": "hmAvatarBg", "type": "Eng.Image"},
            "expBar": {"component": "hmExp", "type": "Eng.Image"},
            "rarityBGs": ["panel rarity common", "panel rarity rare", "panel rarity epic",
                          "panel rarity legendary"]}},
    ], [
        # The screen overlay: a world-space view of a page (a 3D preview) hides it.
        node("Backdrop", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image(BACKDROP)],
             oid="heroMenuBackdrop"),
        header(),
        *tab_buttons(),
        skin_tab(),
        gacha_tab(),
        shop_tab(),
        achievement_page(),
        track_preview_cell(track_page()),
        gadget_menu.gadget_tab(page),
        gadget_menu.skill_tab(page),
    ], oid="heroMenu", active=False)


def menu_button():
    """The HUD's way into the hero menu, under the cash counter: the worn suit on its rarity's
    backdrop, with the hero's level. The menu opens on its first page each time."""
    b = avatar_button()
    b["name"] = "HeroMenuButton"
    b["components"][0] = rect((1, 1), (150, 150), (-125, -210))
    first = TABS[0][2]
    clicks = [{"target": {"object": "shell"}, "operation": "OpenMenu"}]
    clicks += [call(oid, "HideTab") for _, _, oid in TABS if oid != first]
    clicks.append(call(first, "OpenTab"))
    b["components"].append({"type": "Eng.Button", "fields": {"onClick": clicks}})
    return b


# Mystery chests: the reward window's pool, and where the chests stand (one group, so their
# numbers follow this order).
CHEST_POOL = [("ItemCash500", 40, 0), ("ItemExp200", 30, 0), ("ItemTechPart20", 20, 0),
              ("ItemCash2000", 8, 0), ("ItemCardsIron3", 2, 0)]
CHESTS = [[231, 0, 89], [167, 0, -67], [122, 0, -200]]  # beside three spawn points


def chest_window():
    return node("MysteryBoxUI", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 22}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.MysteryBoxUI", "fields": {
            "itemPrefab": {"template": "RewardCell"},
            "skinPrefab": {"template": "SkinRewardCell"},
            "box": {"object": "chestRewardBox"},
            "gachaItems": pool(CHEST_POOL)}},
    ], [
        node("Panel", [rect(size=(900, 640)), image([0.07, 0.09, 0.14, 0.96], "panel")], [
            label("Title", "MYSTERY CHEST", 60, anchor=(0.5, 1), box=(800, 90), pos=(0, -70),
                  color=GOLD),
            node("Reward", [rect(size=(600, 240), pos=(0, 40)),
                            {"type": "Eng.HorizontalLayoutGroup", "fields": {
                                "childAlignment": "MiddleCenter"}}], oid="chestRewardBox"),
            button("Reroll", "REROLL", (320, 110), (-190, -220), "mysteryWindow", "Reroll",
                   color=(0.95, 0.6, 0.12, 1), icon="icon video"),
            button("Claim", "CLAIM", (320, 110), (190, -220), "mysteryWindow", "Claim",
                   color=(0.2, 0.7, 0.3, 1)),
        ]),
    ], oid="mysteryWindow", active=False)


def open_chest_button():
    """Shown while the hero stands in a chest; the chest he stands in listens to it."""
    return node("OpenChestButton", [
        rect((1, 0.5), (200, 170), (-170, 130)), image([0.85, 0.6, 0.15, 1], "button"),
        {"type": "Eng.Button"},
    ], [node("Icon", [rect(size=(90, 90), pos=(0, 22)), image(WHITE, "icon chest")]),
        label("Label", "OPEN", 36, anchor=(0.5, 0), box=(200, 50), pos=(0, 34))],
        oid="openChest", active=False)


def chests():
    return {"name": "MysteryChests", "children": [
        {"name": f"Chest{i}", "id": f"chest{i}", "position": at, "layer": "Default",
         "components": [
             {"type": "Eng.BoxCollider", "fields": {"isTrigger": True, "size": [3, 2.5, 3], "center": [0, 1.25, 0]}},
             {"type": "Game.MysteryBox", "fields": {
                 "animator": {"component": f"chest{i}Lid", "type": "Game.TriggerMotion"}}},
         ], "children": [
             {"name": "Body", "components": [{"type": "Eng.MeshRenderer", "fields": {
                 "shape": "Box", "color": [0.55, 0.32, 0.12, 1], "size": [1, 0.6, 0.7],
                 "offset": [0, 0.3, 0]}}]},
             {"name": "Lid", "id": f"chest{i}Lid", "position": [0, 0.6, 0.35], "components": [
                 {"type": "Eng.MeshRenderer", "fields": {
                     "shape": "Box", "color": [0.95, 0.72, 0.2, 1], "size": [1.05, 0.2, 0.75],
                     "offset": [0, 0.1, -0.37]}},
                 {"type": "Game.TriggerMotion", "fields": {"poses": [
                     {"trigger": "Open", "localEuler": [-70, 0, 0], "seconds": 0.8}]}}]},
         ]} for i, at in enumerate(CHESTS)]}


def scene_objects():
    """Objects of the game scene's top level that the menu brings."""
    return [gacha_stage(), skin_stage(), gadget_menu.gadget_stage(), chests()]


def cash_pickup():
    """Cash lying in the street, or dropped by a defeated enemy: a spinning gold coin."""
    return {"name": "CashPickup", "layer": "Default", "components": [
        {"type": "Eng.BoxCollider", "fields": {"isTrigger": True, "size": [1.4, 2, 1.4],
                                               "center": [0, 1, 0]}},
        {"type": "Game.CashItemWorld", "fields": {
            "cashAmount": 50, "cooldown": 60, "visual": {"object": "cashPickupCoin"}}},
    ], "children": [
        {"name": "Coin", "id": "cashPickupCoin", "position": [0, 0.8, 0], "components": [
            {"type": "Eng.MeshRenderer", "fields": {
                "shape": "Cylinder", "color": [1, 0.78, 0.2, 1], "size": [0.6, 0.08, 0.6],
                "castShadow": False}}], "rotation": [90, 0, 0]},
    ]}


def skin_icon():
    """One skin in the skins page's row."""
    return node("SkinIcon", [
        rect(size=(170, 200)), image(CELL, "panel rarity common"),
        {"type": "Eng.LayoutElement", "fields": {"preferredWidth": 170,
                                                 "preferredHeight": 200}},
        {"type": "Eng.Button", "fields": {"onClick": [call("skinIcon", "OnClick")]}},
        {"type": "Game.SkinIcon", "fields": {
            "avatar": {"component": "skinIconAvatar", "type": "Eng.Image"},
            "bg": {"component": "skinIcon", "type": "Eng.Image"},
            "lockPanel": {"object": "skinIconLock"},
            "usingIcon": {"object": "skinIconUsing"},
            "selectedBorder": {"object": "skinIconBorder"},
            "cardCount": {"component": "skinIconCards", "type": "Eng.Text"},
            "rarityBgs": RARITY_BGS}},
    ], [
        node("Avatar", [rect(size=(120, 120), pos=(0, 20)), image(WHITE, "icon skin")],
             oid="skinIconAvatar"),
        node("Lock", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image([0, 0, 0, 0.55])], [
            node("Icon", [rect(size=(70, 70), pos=(0, 20)), image(WHITE, "icon lock")]),
        ], oid="skinIconLock", active=False),
        node("CardDisplay", [rect((0.5, 0), (160, 40), (0, 26))], [
            label("Cards", "", 28, box=(160, 40), oid="skinIconCards"),
        ]),
        node("Using", [rect((1, 1), (50, 50), (-24, -24)), image([0.3, 0.9, 0.4, 1], "icon check")],
             oid="skinIconUsing", active=False),
        node("Border", [rect(stretch=((0, 0), (1, 1)), size=(10, 10)), image(GOLD, "frame")],
             oid="skinIconBorder", active=False),
        node("Badge", [rect(size=(0, 0)), {"type": "Game.NewIconChecker", "fields": {
            "icon": {"object": "skinIconNew"}}}], [badge_at("skinIconNew")]),
    ], oid="skinIcon")


def badge_at(oid):
    b = badge(oid)
    b["components"][0] = rect((0.5, 0.5), (40, 40), (70, 85))
    return b


def skin_message():
    """A short message over the skins page; it stays until the page closes."""
    return node("SkinMessage", [rect(size=(900, 90), pos=(0, 200)),
                                image([0, 0, 0, 0.75], "panel")], [
        label("Text", "", 40, box=(900, 90), color=GOLD)])


CELL_TEMPLATES = [("SkinRewardCell", skin_reward_cell), ("SkinIcon", skin_icon),
                  ("SkinMessage", skin_message)]
# World templates: (folder under data/templates, name, builder).
WORLD_TEMPLATES = [("pickups", "CashPickup", cash_pickup)]


def wire_shell(shell_fields):
    shell_fields["menuUI"] = {"object": "heroMenu"}
    shell_fields["openMysteryBox"] = {"component": "openChest", "type": "Eng.Button"}
    shell_fields["mysteryBoxUI"] = {"component": "mysteryWindow", "type": "Game.MysteryBoxUI"}
    shell_fields["overlayUI"] = {"object": "heroMenuBackdrop"}
