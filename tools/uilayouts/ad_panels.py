"""The ad layer's panels: the automatic interstitial's pause panel in the HUD and the packs of the
hero menu's shop. Part of uilayouts.py, which writes what this builds into the data."""

from uilayouts import CELL, GOLD, WHITE, image, label, node, rect

PACK_SIZE = (400, 300)
FREE_BUTTON = [0.2, 0.7, 0.35, 1]
CASH_BUTTON = [0.16, 0.55, 0.95, 1]

# The packs of each shop section: (pack name, reward item, icon, caption, free claims a day,
# cash price; a pack has free claims or a price).
SHOP_PACKS = [
    [("FreeCash", "ItemCash500", "item_cash", "500 CASH", 3, None),
     ("FreeTechParts", "ItemTechPart20", "item_tech_part", "20 TECH PARTS", 2, None),
     ("FreeExp", "ItemExp200", "item_exp", "200 EXP", 1, None)],
    [("CashExp", "ItemExp200", "item_exp", "200 EXP", 0, 300),
     ("CashTechParts", "ItemTechPart20", "item_tech_part", "20 TECH PARTS", 0, 400),
     ("CashDrone", "ItemBlueprintDrone", "gadget_drone", "DRONE BLUEPRINT", 0, 2500)],
    [("NoAds", "ItemBundleNoAds", "item_no_ads", "NO ADS + BONUS", 0, 5000)],
]


def pack_button(oid, caption, color, call, components=()):
    return node("Buy", [rect((0.5, 0), (300, 76), (0, 56)), image(color, "button"),
                        {"type": "Eng.Button", "fields": {"onClick": [call]}}, *components],
                [label("Label", caption, 34, box=(300, 76), oid=oid + "Label")])


def shop_pack(name, item, icon, caption, free, price):
    oid = "shopPack" + name
    fields = {"item": {"asset": item}, "packName": name, "freeCount": free}
    if free:
        fields["freeText"] = {"component": oid + "BuyLabel", "type": "Eng.Text"}
        buy = pack_button(oid + "Buy", f"Free ({free}/{free})", FREE_BUTTON,
                          {"target": {"object": oid}, "operation": "PurchaseRW"})
    else:
        extra = [{"type": "Game.NoAdsBtn"}] if name == "NoAds" else []
        buy = pack_button(oid + "Buy", f"{price} CASH", CASH_BUTTON,
                          {"target": {"object": oid}, "operation": "PurchaseCash", "int": price},
                          extra)
    components = [rect(size=PACK_SIZE), image([0.2, 0.24, 0.34, 1], "panel"),
                  {"type": "Eng.LayoutElement", "fields": {"preferredWidth": PACK_SIZE[0],
                                                           "preferredHeight": PACK_SIZE[1]}},
                  {"type": "Game.IAPPack", "fields": fields}]
    children = [node("Icon", [rect((0.5, 1), (120, 120), (0, -80)), image(WHITE, icon)]),
                label("Caption", caption, 32, anchor=(0.5, 1), box=(380, 50), pos=(0, -170),
                      color=GOLD),
                buy]
    if name == "NoAds":
        # Once the player owns no-ads the pack shows that it is taken.
        components.append({"type": "Game.ActiveWhenNoAds",
                           "fields": {"donePanel": {"object": oid + "Owned"}}})
        children.append(node("Owned", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                       image([0.05, 0.3, 0.12, 0.92], "panel")],
                             [label("Text", "OWNED", 56, box=(400, 120), color=GOLD)],
                             oid=oid + "Owned", active=False))
    return node(name, components, children, oid=oid)


def shop_packs(section):
    return [shop_pack(*p) for p in SHOP_PACKS[section]]


def auto_interstitial():
    """The automatic interstitial: its component sits on an object that stays on, and its pause
    panel covers the screen while the ad is on its way."""
    return node("AutoInterstitial", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        {"type": "Game.IntervalInterAd", "fields": {
            "pausePanel": {"object": "autoInterPause"},
            "countText": {"component": "autoInterCount", "type": "Eng.Text"}}},
    ], [
        node("PausePanel", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                            image([0.02, 0.02, 0.05, 0.85]),
                            {"type": "Eng.Canvas", "fields": {"overrideSorting": True,
                                                              "sortingOrder": 40}}], [
            label("Title", "AD BREAK", 72, box=(900, 120), pos=(0, 60), color=GOLD),
            label("Count", "The game goes on after a short ad", 40, box=(1200, 80),
                  pos=(0, -40), oid="autoInterCount"),
        ], oid="autoInterPause", active=False),
    ])


# (template name, builder) of the panels the game scene's HUD holds.
HUD_PANELS = [("AutoInterstitial", auto_interstitial)]
