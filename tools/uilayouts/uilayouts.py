#!/usr/bin/env python3
"""Builds the in-game UI panels on the 1920x1080 reference canvas and puts them in the data.

    tools/uilayouts/uilayouts.py [--data-dir data]

Each panel is written as an object template (data/templates/ui/<Panel>.json, which the tests
build from) and, where the game shows it, into the HUD of the game scene (data/scenes/game.json),
replacing the copy from the last run. Run it again after changing a layout here, and check the
output in.
"""
import argparse
import copy
import json
import os
import sys

GOLD = [1.0, 0.78, 0.2, 1]
WHITE = [1, 1, 1, 1]
DIM = [1, 1, 1, 0.55]
PANEL = [0.07, 0.09, 0.14, 0.94]
CELL = [0.13, 0.16, 0.24, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), stretch=None, pivot=None):
    fields = {"sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch:
        fields["anchorMin"], fields["anchorMax"] = list(stretch[0]), list(stretch[1])
    else:
        fields["anchorMin"] = fields["anchorMax"] = list(anchor)
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "Eng.RectTransform", "fields": fields}


def image(color=WHITE, sprite=None, **more):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    fields.update(more)
    return {"type": "Eng.Image", "fields": fields}


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Eng.Text", "fields": {"text": value, "fontSize": size, "color": color,
                                           "alignment": align}}


def node(name, components, children=None, oid=None, active=True):
    n = {"name": name, "layer": "UI", "components": components}
    if oid:
        n["id"] = oid
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, value, size, anchor=(0.5, 0.5), box=(300, 60), pos=(0, 0), color=WHITE,
          oid=None, active=True, align="MiddleCenter"):
    return node(name, [rect(anchor, box, pos), text(value, size, color, align)], oid=oid,
                active=active)


def button(name, caption, size, pos, target, operation, arg=None, color=(0.16, 0.55, 0.95, 1),
           oid=None, icon=None, anchor=(0.5, 0.5), font=40):
    call = {"target": {"object": target}, "operation": operation}
    if arg is not None:
        call["int"] = arg
    children = [label("Label", caption, font, box=size)]
    if icon:
        children.insert(0, node("Icon", [rect((0, 0.5), (54, 54), (50, 0)), image(WHITE, icon)]))
    return node(name, [rect(anchor, size, pos), image(list(color), "button"),
                       {"type": "Eng.Button", "fields": {"onClick": [call]}}], children, oid=oid)


def with_components(n, *components):
    n["components"].extend(components)
    return n


# --- the seven-day login popup ---

LOGIN_DAYS = [("icon cash", "100"), ("icon tech part", "20"), ("icon cash", "200"),
              ("icon chest", "x1"), ("icon cash", "300"), ("icon exp", "10000"),
              ("icon chest gold", "x1")]


def login_box(day, sprite, value):
    i = day - 1
    oid = f"loginDay{day}"
    x = -540 + i * 180
    return node(f"Day{day}", [
        rect(size=(160, 230), pos=(x, 40)),
        image(CELL, "panel"),
        {"type": "Eng.CanvasGroup"},
        {"type": "Game.DailyRewardBox", "fields": {
            "deselectGroup": [{"object": oid + "Normal"}],
            "selectGroup": [{"object": oid + "Today"}],
            "claimedText": {"object": oid + "ClaimedText"},
            "claimedIcon": {"object": oid + "ClaimedIcon"},
            "valueText": {"object": oid + "Value"},
            "dayText": {"object": oid + "Day"}}},
    ], [
        node("Normal", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                        image([1, 1, 1, 0.25], "frame")], oid=oid + "Normal"),
        node("Today", [rect(stretch=((0, 0), (1, 1)), size=(12, 12)),
                       image(GOLD, "frame")], oid=oid + "Today", active=False),
        label("Day", f"DAY {day}", 30, anchor=(0.5, 1), box=(160, 44), pos=(0, -30),
              oid=oid + "Day"),
        node("Icon", [rect(size=(84, 84), pos=(0, 10)), image(WHITE, sprite)]),
        label("Value", value, 32, anchor=(0.5, 0), box=(160, 44), pos=(0, 32), color=GOLD,
              oid=oid + "Value"),
        node("ClaimedIcon", [rect(size=(70, 70), pos=(0, 10)), image([0.3, 0.9, 0.4, 1],
                                                                      "icon check")],
             oid=oid + "ClaimedIcon", active=False),
        label("ClaimedText", "CLAIMED", 26, anchor=(0.5, 0), box=(160, 40), pos=(0, 32),
              color=[0.3, 0.9, 0.4, 1], oid=oid + "ClaimedText", active=False),
    ], oid=oid)


def login_popup():
    return node("LoginPopup", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 20}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.UILogin7Day", "fields": {
            "dailyRewardBoxes": [{"component": f"loginDay{d}", "type": "Game.DailyRewardBox"}
                                 for d in range(1, 8)],
            "btnActiveClaim": {"object": "loginClaim"},
            "btnActiveClaimX2": {"object": "loginClaimX2"},
            "textClaimed": {"object": "loginClaimed"},
            "itemDay4": {"asset": "ItemCash500"},
            "itemDay7": {"asset": "ItemCash2000"},
            "moneyEffect": {"template": "MoneyEffect"},
            "moneyBox": {"object": "moneyBoxIcon"},
            "flyingCash": {"object": "moneyBoxFlights"}}},
        {"type": "Game.UIFadeUp", "fields": {"time": 0.35, "ignoreTimescale": True}},
    ], [
        node("Panel", [rect(size=(1360, 720)), image(PANEL, "panel")], [
            label("Title", "DAILY REWARD", 64, anchor=(0.5, 1), box=(900, 90), pos=(0, -70),
                  color=GOLD),
            label("Subtitle", "Come back every day for a bigger prize", 30, anchor=(0.5, 1),
                  box=(900, 50), pos=(0, -130), color=DIM),
            *[login_box(d, *LOGIN_DAYS[d - 1]) for d in range(1, 8)],
            button("Claim", "CLAIM", (300, 96), (-190, -240), "loginPopup", "ButtonClaim", 1,
                   oid="loginClaim"),
            with_components(
                button("ClaimX2", "CLAIM x2", (340, 96), (190, -240), "loginPopup",
                       "ButtonClaimX2Ads", color=(0.95, 0.6, 0.1, 1), oid="loginClaimX2",
                       icon="icon video"),
                # Breathes on real time: the popup holds the game paused.
                {"type": "Game.UIEffectUtils.Jiggle", "fields": {"delay": 0.3}}),
            label("Claimed", "COME BACK TOMORROW", 40, box=(700, 96), pos=(0, -240),
                  color=[0.3, 0.9, 0.4, 1], oid="loginClaimed", active=False),
            button("Close", "X", (84, 84), (-20, -20), "loginPopup", "DisablePopup",
                   color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=44),
        ]),
    ], oid="loginPopup", active=False)


# --- cash: the counter, flying cash and its spawner ---

def money_box():
    return node("MoneyBox", [
        rect(anchor=(1, 1), size=(340, 84), pos=(-210, -62)),
        # Above the popups, so that cash flying to it is seen over the panel that paid it.
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 30}},
        {"type": "Eng.CanvasRaycaster"},
        image([0, 0, 0, 0.55], "panel"),
        {"type": "Game.MoneyBox", "fields": {"cashText": {"component": "moneyBoxText",
                                                          "type": "Eng.Text"}}},
    ], [
        node("Icon", [rect((0, 0.5), (64, 64), (46, 0)), image(WHITE, "icon cash")],
             oid="moneyBoxIcon"),
        label("Cash", "0", 44, anchor=(1, 0.5), box=(190, 70), pos=(-175, 0), color=GOLD,
              oid="moneyBoxText", align="MiddleRight"),
        button("BuyMore", "+", (60, 60), (-40, 0), "moneyBox", "BuyMoreCashBtn",
               color=(0.2, 0.7, 0.3, 1), anchor=(1, 0.5), font=44),
        node("FlyingCash", [rect(size=(0, 0))], oid="moneyBoxFlights"),
    ], oid="moneyBox")


def flying_cash():
    return node("FlyingCash", [
        rect(size=(0, 0)),
        {"type": "Game.CashRewardAuto", "fields": {
            "moneyAmount": {"component": "amount", "type": "Eng.Text"},
            "rewardCash": {"component": "icon", "type": "Game.RewardFlight"},
            "cashReward": {"object": "reward"},
            "start": {"object": "from"},
            "end": {"object": "to"}}},
    ], [
        node("Start", [rect(size=(0, 0))], oid="from"),
        node("End", [rect(size=(0, 0))], [
            node("Reward", [rect(size=(260, 60), pos=(-40, -80))], [
                node("Amount", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                text("+ 0", 44, GOLD, "MiddleRight")], oid="amount"),
            ], oid="reward", active=False),
        ], oid="to"),
        node("Icon", [rect(size=(72, 72)), image(WHITE, "icon cash"),
                      {"type": "Game.RewardFlight", "fields": {
                          "start": {"object": "from"}, "end": {"object": "to"},
                          "duration": 0.7, "arcHeight": 60, "startScale": 1.5}}],
             oid="icon"),
    ])


def money_effect():
    return node("MoneyEffect", [
        rect(size=(10, 10)),
        {"type": "Game.MoneyUIEffect", "fields": {"cashAnim": {"template": "FlyingCash"}}},
    ])


# --- HUD widgets ---

def filled(color, oid, name, size=(300, 22), pos=(40, 0)):
    return node(name, [rect(size=size, pos=pos),
                       image(color, "bar", type="Filled", fillMethod="Horizontal",
                             fillAmount=1)], oid=oid)


def energy_bar():
    return node("EnergyUI", [
        rect(anchor=(0, 1), size=(460, 64), pos=(270, -62)),
        image([0, 0, 0, 0.55], "panel"),
        {"type": "Game.EnergyBar", "fields": {
            "energyBarImg": {"component": "energyFill", "type": "Eng.Image"},
            "energyBarEffectImg": {"component": "energyTrail", "type": "Eng.Image"},
            "energyBarBGImg": {"component": "energyBack", "type": "Eng.Image"},
            "cellCount": {"component": "energyCells", "type": "Eng.Text"}}},
    ], [
        node("Icon", [rect((0, 0.5), (48, 48), (36, 0)), image([0.35, 0.85, 1, 1],
                                                               "icon energy")]),
        filled([0.1, 0.12, 0.18, 1], "energyBack", "Back"),
        filled([1, 1, 1, 0.7], "energyTrail", "Trail"),
        filled([0.3, 0.8, 1, 1], "energyFill", "Fill"),
        node("Cell", [rect((1, 0.5), (40, 40), (-60, 0)), image([0.4, 1, 0.5, 1], "icon cell")]),
        label("Cells", "0", 34, anchor=(1, 0.5), box=(40, 50), pos=(-24, 0), oid="energyCells"),

    ], oid="energy")


def cell_popup():
    """The cells-added pop-up drifts to its parent's origin: an anchor on the energy bar's place
    that stays shown when the energy bar itself is hidden."""
    return node("CellPopupAnchor", [rect(anchor=(0, 1), size=(0, 0), pos=(270, -62))], [
        node("AddCellEffect", [
            rect(size=(160, 56), pos=(120, -90)),
            text("+1", 44, [0.4, 1, 0.5, 1]),
            {"type": "Game.AddCellEffect", "fields": {
                "cellCount": {"component": "addcell", "type": "Eng.Text"}}},
        ], oid="addcell", active=False),
    ])


def player_health():
    return node("PlayerHealth", [
        rect(anchor=(0, 1), size=(460, 40), pos=(270, -122)),
        {"type": "Game.HealthBar", "enabled": False, "fields": {
            "healthBarImg": {"component": "playerHealthFill", "type": "Eng.Image"},
            "healthBarEffectImg": {"component": "playerHealthTrail", "type": "Eng.Image"},
            "healthBarBGImg": {"component": "playerHealthBack", "type": "Eng.Image"}}},
        {"type": "Game.SkitterHealthSetter"},
    ], [
        node("Icon", [rect((0, 0.5), (40, 40), (36, 0)), image([1, 0.3, 0.35, 1], "icon heart")]),
        filled([0, 0, 0, 0.6], "playerHealthBack", "Back", size=(380, 22), pos=(30, 0)),
        filled([1, 1, 1, 0.75], "playerHealthTrail", "Trail", size=(380, 22), pos=(30, 0)),
        filled([0, 1, 0, 1], "playerHealthFill", "Fill", size=(380, 22), pos=(30, 0)),
    ])


def combo_box():
    return node("Combo", [
        rect(anchor=(1, 0.5), size=(320, 200), pos=(-240, 170)),
        {"type": "Game.ComboBox", "fields": {
            "label": {"component": "comboLabel", "type": "Eng.Text"},
            "tierStarts": [0, 4, 8, 12, 16, 20],
            "tierColors": [[1, 1, 1, 1], [1, 0.95, 0.45, 1], [1, 0.8, 0.25, 1],
                           [1, 0.55, 0.15, 1], [1, 0.3, 0.1, 1], [0.95, 0.2, 0.7, 1]]}},
    ], [
        node("Label", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                       {"type": "Eng.Text", "fields": {"text": "x0", "fontSize": 90,
                                                       "alignment": "MiddleCenter",
                                                       "raycastTarget": False}}],
             oid="comboLabel"),
    ], oid="comboBox", active=False)


# --- the reward cell every reward screen uses ---

def reward_cell():
    return node("RewardCell", [
        rect(size=(180, 180)),
        image(CELL, "panel"),
        {"type": "Eng.Button", "fields": {"onClick": [
            {"target": {"object": "cell"}, "operation": "OnClick"}]}},
        {"type": "Game.Item", "fields": {
            "itemIcon": {"component": "cellIcon", "type": "Eng.Image"},
            "itemCount": {"component": "cellCount", "type": "Eng.Text"},
            "itemBg": {"component": "cell", "type": "Eng.Image"},
            "selectedBorder": {"component": "cellBorder", "type": "Eng.Image"},
            "rarityBGs": ["panel rarity common", "panel rarity rare", "panel rarity epic",
                          "panel rarity legendary"]}},
    ], [
        node("Icon", [rect(size=(110, 110), pos=(0, 14)), image(WHITE, "icon")], oid="cellIcon"),
        label("Count", "", 34, anchor=(0.5, 0), box=(170, 44), pos=(0, 26), color=WHITE,
              oid="cellCount"),
        node("Border", [rect(stretch=((0, 0), (1, 1)), size=(10, 10)), image(GOLD, "frame")],
             oid="cellBorder", active=False),
    ], oid="cell")


# --- the mission result panel, which the shell opens over the hidden HUD ---

WIN_BOX = [0.12, 0.42, 0.22, 1]
FAIL_BOX = [0.36, 0.1, 0.12, 1]


def finish_row(k):
    return node(f"Row{k}", [rect(size=(1080, 124), pos=(0, 300 - k * 150)), image(FAIL_BOX, "box")], [
        node("Star", [rect(size=(96, 96), pos=(-470, 0)), image(GOLD, "star_off")],
             oid=f"finishStar{k}"),
        label("Condition", "", 36, box=(700, 100), pos=(-50, 0), color=[1, 0, 0, 1],
              oid=f"finishCondition{k}", align="MiddleLeft"),
        node("ExpIcon", [rect(size=(56, 56), pos=(390, 0)), image([0.45, 0.85, 1, 1], "exp")]),
        label("Exp", "0", 40, box=(120, 100), pos=(480, 0), oid=f"finishExp{k}",
              align="MiddleLeft"),
    ], oid=f"finishBox{k}")


def mission_finish_panel():
    refs = {}
    for k in (1, 2, 3):
        refs[f"condition_{k}"] = {"component": f"finishCondition{k}", "type": "Eng.Text"}
    for k in (1, 2, 3):
        refs[f"exp_{k}"] = {"component": f"finishExp{k}", "type": "Eng.Text"}
    for k in (1, 2, 3):
        refs[f"star_{k}"] = {"component": f"finishStar{k}", "type": "Eng.Image"}
    refs["starON"], refs["starOFF"] = "star_on", "star_off"
    for k in (1, 2, 3):
        refs[f"box_{k}"] = {"component": f"finishBox{k}", "type": "Eng.Image"}
    refs["winColor"], refs["failColor"] = WIN_BOX, FAIL_BOX
    return node("MissionFinishPanel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 30}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.MissionFinishPanel", "fields": refs},
    ], [
        node("Panel", [rect(size=(1360, 840)), image(PANEL, "panel")], [
            label("Title", "MISSION RESULT", 64, anchor=(0.5, 1), box=(900, 90), pos=(0, -70),
                  color=GOLD),
            *[finish_row(k) for k in (1, 2, 3)],
            button("Restart", "RESTART", (340, 110), (-420, -300), "missionFinish", "Restart",
                   color=(0.3, 0.34, 0.42, 1)),
            button("ClaimX3", "EXP x3", (340, 110), (0, -300), "missionFinish", "ClaimRW",
                   color=(0.95, 0.6, 0.12, 1), icon="icon video"),
            button("Next", "NEXT", (340, 110), (420, -300), "missionFinish", "Next"),
        ]),
    ], oid="missionFinish", active=False)


# --- the panels of a mission's end and of the hero's death, which the shell opens ---

ORANGE = (0.95, 0.6, 0.12, 1)
GREY = (0.3, 0.34, 0.42, 1)
GREEN = [0.3, 0.9, 0.4, 1]


def renamed(tree, prefix):
    """A copy of tree whose ids (and the references to them) carry prefix: a second counter."""
    ids = ids_in(tree, set())

    def walk(value):
        if isinstance(value, dict):
            out = {}
            for k, v in value.items():
                if k in ("id", "object", "component") and isinstance(v, str) and v in ids:
                    out[k] = prefix + v[0].upper() + v[1:]
                else:
                    out[k] = walk(v)
            return out
        if isinstance(value, list):
            return [walk(v) for v in value]
        return value

    return walk(copy.deepcopy(tree))


def overlay(name, oid, components, children, order=30):
    """A full-screen panel over the hidden HUD, dimming the city behind it."""
    return node(name, [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.65]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}},
        {"type": "Eng.CanvasRaycaster"},
        *components,
    ], children, oid=oid, active=False)


def panel_counter(prefix):
    """The cash counter the panel's flying cash lands on (the HUD's own is hidden meanwhile)."""
    counter = renamed(money_box(), prefix)
    counter["components"] = [c for c in counter["components"] if c["type"] != "Eng.Canvas"]
    counter["children"] = [k for k in counter["children"] if k["name"] != "BuyMore"]
    return counter


def dead_panel():
    return overlay("DeadPanel", "deadPanel", [{"type": "Game.DeadPanel"}], [
        node("Panel", [rect(size=(1100, 620)), image(PANEL, "panel")], [
            node("Icon", [rect(anchor=(0.5, 1), size=(120, 120), pos=(0, -110)),
                          image([1, 0.3, 0.35, 1], "icon heart")]),
            label("Title", "DEFEATED", 72, anchor=(0.5, 1), box=(900, 100), pos=(0, -230),
                  color=GOLD),
            label("Subtitle", "Get back up where you fell, or start again from a safe spot", 32,
                  anchor=(0.5, 1), box=(1000, 60), pos=(0, -300), color=DIM),
            button("Restart", "RESTART", (380, 120), (-230, -170), "deadPanel", "Restart",
                   color=GREY),
            with_components(
                button("Revive", "REVIVE", (380, 120), (230, -170), "deadPanel", "Revive",
                       color=ORANGE, icon="icon video"),
                {"type": "Game.UIEffectUtils.Jiggle", "fields": {"delay": 0.3}}),
        ]),
    ])


def skill_offer(k, ad_box):
    oid = f"completeSkill{k}"
    return node(f"Offer{k}", [
        rect(size=(520, 560), pos=(-290 + (k - 1) * 580, 60)),
        image(CELL, "panel"),
        {"type": "Game.SkillInfoBoxCompleteUI", "fields": {
            "icon": {"component": oid + "Icon", "type": "Eng.Image"},
            "skillName": {"component": oid + "Name", "type": "Eng.Text"},
            "videoPlayer": {"component": oid + "Video", "type": "Eng.VideoPlayer"},
            "unlock": {"object": oid + "Unlock"},
            "unlockAd": {"object": oid + "UnlockAd"},
            "done": {"object": oid + "Done"},
            "isADBox": ad_box}},
    ], [
        # The screen's name is the player's: "video:" + its object's name finds it.
        node(f"SkillClip{k}", [rect(anchor=(0.5, 1), size=(480, 270), pos=(0, -160)),
                               image(WHITE, f"video:SkillClip{k}", raycastTarget=False),
                               {"type": "Eng.VideoPlayer", "fields": {"isLooping": True,
                                                                      "playOnAwake": False}}],
             oid=oid + "Video"),
        node("Icon", [rect(anchor=(0, 0.5), size=(72, 72), pos=(70, -60)), image(WHITE, "skill")],
             oid=oid + "Icon"),
        label("Name", "", 40, anchor=(0.5, 0.5), box=(360, 72), pos=(40, -60), oid=oid + "Name",
              align="MiddleLeft"),
        button("Unlock", "UNLOCK", (300, 96), (0, -200), oid, "Unlock", oid=oid + "Unlock",
               icon="icon lock"),
        button("UnlockAd", "FREE", (300, 96), (0, -200), oid, "UnlockReward", color=ORANGE,
               oid=oid + "UnlockAd", icon="icon video"),
        label("Done", "UNLOCKED", 40, box=(300, 96), pos=(0, -200), color=GREEN,
              oid=oid + "Done", active=False),
    ], oid=oid)


def cash_row(k, pos):
    oid = f"completeCash{k}"
    return node(f"Cash{k}", [rect(size=(1100, 120), pos=pos)], [
        node("Icon", [rect(size=(80, 80), pos=(-420, 0)), image(WHITE, "icon cash")],
             oid=oid + "Start"),
        label("Amount", "80", 56, box=(220, 100), pos=(-260, 0), color=GOLD, oid=oid + "Amount",
              align="MiddleLeft"),
        button("ClaimAD", "+160", (320, 104), (160, 0), "completePanel", "ClaimAD", color=ORANGE,
               oid=oid + "ClaimAD", icon="icon video"),
        label("ClaimDone", "CLAIMED", 40, box=(320, 104), pos=(160, 0), color=GREEN,
              oid=oid + "ClaimDone", active=False),
        node("VideoStart", [rect(size=(0, 0), pos=(160, 0))], oid=oid + "VideoStart"),
    ])


def complete_panel():
    return overlay("CompletePanel", "completePanel", [
        {"type": "Game.CompletePanel", "fields": {
            "skillUnlockable": {"object": "completeSkills"},
            "noSkillUnlockable": {"object": "completeNoSkills"},
            "cashReward1": {"component": "completeCash1Amount", "type": "Eng.Text"},
            "cashReward2": {"component": "completeCash2Amount", "type": "Eng.Text"},
            "claimADBtn1": {"object": "completeCash1ClaimAD"},
            "claimADBtn2": {"object": "completeCash2ClaimAD"},
            "claimdoneBtn1": {"object": "completeCash1ClaimDone"},
            "claimdoneBtn2": {"object": "completeCash2ClaimDone"},
            "skillInfoBoxMoney": {"component": "completeSkill1",
                                  "type": "Game.SkillInfoBoxCompleteUI"},
            "skillInfoBoxAD": {"component": "completeSkill2", "type": "Game.SkillInfoBoxCompleteUI"},
            "moneyEffect": {"template": "MoneyEffect"},
            "effectSpawnPoint": {"object": "completeCash1Start"},
            "effectSpawnPointAD": {"object": "completeCash1VideoStart"},
            "moneyBox": {"object": "completeCounterMoneyBoxIcon"}}},
    ], [
        node("Panel", [rect(size=(1500, 1000)), image(PANEL, "panel")], [
            label("Title", "MISSION COMPLETE", 64, anchor=(0.5, 1), box=(1000, 90),
                  pos=(0, -66), color=GOLD),
            node("SkillUnlockable", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                skill_offer(1, False),
                skill_offer(2, True),
                cash_row(1, (0, -300)),
            ], oid="completeSkills"),
            node("NoSkillUnlockable", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                label("Message", "Every end-of-mission skill is yours", 44, box=(1100, 80),
                      pos=(0, 120), color=DIM),
                cash_row(2, (0, -60)),
            ], oid="completeNoSkills", active=False),
            button("Close", "CONTINUE", (360, 110), (0, -420), "completePanel", "ClosePanel"),
        ]),
        panel_counter("completeCounter"),
    ])


def prize_box(k):
    oid = f"prizeBox{k}"
    return node(f"Box{k}", [
        rect(size=(340, 440), pos=(-400 + (k - 1) * 400, 40)),
        image(CELL, "panel"),
        {"type": "Game.PrizeBox", "fields": {
            "claimFree": {"object": oid + "Free"},
            "claimAD": {"object": oid + "AD"},
            "done": {"object": oid + "Done"},
            "box": {"object": oid + "Closed"},
            "prize": {"object": oid + "Prize"},
            "cashText": {"component": oid + "Cash", "type": "Eng.Text"}}},
    ], [
        node("Closed", [rect(size=(200, 200), pos=(0, 60)), image(WHITE, "icon chest gold")],
             oid=oid + "Closed"),
        node("Prize", [rect(size=(300, 240), pos=(0, 60))], [
            node("Icon", [rect(size=(130, 130), pos=(0, 40)), image(WHITE, "icon cash")]),
            label("Cash", "", 56, box=(300, 80), pos=(0, -70), color=GOLD, oid=oid + "Cash"),
        ], oid=oid + "Prize", active=False),
        button("Free", "OPEN", (260, 96), (0, -140), "prizePanel", "ClaimFree", arg=k - 1,
               oid=oid + "Free"),
        button("AD", "OPEN", (260, 96), (0, -140), "prizePanel", "WatchAd", arg=k - 1,
               color=ORANGE, oid=oid + "AD", icon="icon video"),
        label("Done", "CLAIMED", 40, box=(260, 96), pos=(0, -140), color=GREEN,
              oid=oid + "Done", active=False),
    ], oid=oid)


def prize_panel():
    return overlay("PrizePanel", "prizePanel", [
        {"type": "Game.PrizePanel", "fields": {
            "prizes": [{"component": f"prizeBox{k}", "type": "Game.PrizeBox"} for k in (1, 2, 3)],
            "moneyBox": {"object": "prizeCounterMoneyBoxIcon"},
            "moneyEffect": {"template": "MoneyEffect"}}},
    ], [
        node("Panel", [rect(size=(1400, 860)), image(PANEL, "panel")], [
            label("Title", "PICK A PRIZE", 64, anchor=(0.5, 1), box=(900, 90), pos=(0, -66),
                  color=GOLD),
            *[prize_box(k) for k in (1, 2, 3)],
            button("Close", "CONTINUE", (360, 110), (0, -340), "prizePanel", "ClosePrizePanel"),
        ]),
        panel_counter("prizeCounter"),
    ])


def fail_panel():
    return overlay("FailPanel", "failPanel", [
        {"type": "Game.FailPanel", "fields": {
            "missionIcon": {"component": "failIcon", "type": "Eng.Image"}}},
    ], [
        node("Panel", [rect(size=(1100, 620)), image(PANEL, "panel")], [
            node("Icon", [rect(anchor=(0.5, 1), size=(120, 120), pos=(0, -110)),
                          image([1, 0.35, 0.3, 1], "icon star off")], oid="failIcon"),
            label("Title", "MISSION FAILED", 72, anchor=(0.5, 1), box=(900, 100), pos=(0, -230),
                  color=GOLD),
            label("Subtitle", "Try the mission again, or move on to the next one", 32,
                  anchor=(0.5, 1), box=(1000, 60), pos=(0, -300), color=DIM),
            button("Retry", "RETRY", (380, 120), (-230, -170), "failPanel", "Retry",
                   color=ORANGE, icon="icon video"),
            button("Continue", "CONTINUE", (380, 120), (230, -170), "failPanel", "Continue",
                   color=GREY),
        ]),
    ])


def energy_runout_panel():
    def close(name, caption, watch, pos, color, icon=None):
        n = button(name, caption, (360, 110), pos, "runout", "ClosePanel", color=color,
                   icon=icon)
        n["components"][2]["fields"]["onClick"][0]["bool"] = watch
        return n

    return overlay("EnergyRunoutPanel", "runout", [{"type": "Game.EnergyRunoutPanel"}], [
        node("Panel", [rect(size=(1000, 560)), image(PANEL, "panel")], [
            node("Icon", [rect(anchor=(0.5, 1), size=(120, 120), pos=(0, -100)),
                          image([0.35, 0.85, 1, 1], "icon energy")]),
            label("Title", "OUT OF ENERGY", 64, anchor=(0.5, 1), box=(900, 90), pos=(0, -210),
                  color=GOLD),
            label("Message", "Watch a video for 3 energy cells", 34, anchor=(0.5, 1),
                  box=(900, 60), pos=(0, -280), color=DIM),
            close("Close", "CLOSE", False, (-210, -160), GREY),
            close("Watch", "+3 CELLS", True, (210, -160), ORANGE, "icon video"),
        ]),
    ], order=40)



# --- progress: the EXP bar, booster, wallet and menu button; the achievement screen and the level
# reward track ---

GREEN = [0.3, 0.9, 0.4, 1]
LOCKED = [0.3, 0.32, 0.38, 1]


def fill_bar(name, oid, size, pos, color, anchor=(0.5, 0.5)):
    """A dark back with a horizontal fill over it; the fill is the object with the id."""
    return node(name, [rect(anchor, size, pos), image([0, 0, 0, 0.6], "bar")], [
        node("Fill", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                      image(color, "bar fill", type="Filled", fillMethod="Horizontal",
                            fillAmount=0)], oid=oid),
    ])


def exp_bar():
    return node("ExpBar", [
        rect(anchor=(0.5, 1), size=(760, 70), pos=(0, -60)),
        {"type": "Eng.CanvasGroup"},
        {"type": "Game.ExpBar", "fields": {
            "currentLevelText": {"component": "expBarNow", "type": "Eng.Text"},
            "nextLevelText": {"component": "expBarNext", "type": "Eng.Text"},
            "progress": {"component": "expBarFill", "type": "Eng.Image"},
            "addExpText": {"component": "expBarGain", "type": "Eng.Text"},
            "userData": {"component": "user", "type": "Game.UserData"},
            "linkedLevelUp": {"object": "expBarLevelUp"}}},
    ], [
        node("Now", [rect((0, 0.5), (70, 70), (35, 0)), image(GOLD, "panel")], [
            label("Level", "1", 38, box=(70, 70), color=[0.1, 0.1, 0.1, 1], oid="expBarNow")]),
        fill_bar("Bar", "expBarFill", (580, 26), (0, 0), [0.45, 0.85, 1, 1]),
        node("Next", [rect((1, 0.5), (70, 70), (-35, 0)), image(DIM, "panel")], [
            label("Level", "2", 34, box=(70, 70), oid="expBarNext")]),
        label("Gain", "", 34, anchor=(0.5, 0), box=(400, 44), pos=(0, -30), color=GOLD,
              oid="expBarGain"),
        label("LevelUp", "LEVEL UP!", 48, anchor=(0.5, 0), box=(500, 60), pos=(0, -80),
              color=GOLD, oid="expBarLevelUp", active=False),
    ], oid="expBar")


def boost_exp_panel():
    return node("BoostExpPanel", [
        rect(anchor=(1, 1), size=(300, 96), pos=(-210, -160)),
        {"type": "Game.BoostExpPanel", "fields": {
            "timer": {"component": "boostTimer", "type": "Eng.Text"}}},
    ], [
        button("Boost", "EXP x1.5", (300, 96), (0, 0), "boostExp", "BoostExp",
               color=(0.55, 0.3, 0.95, 1), icon="icon video", font=34),
        node("Countdown", [rect(anchor=(0.5, 0), size=(200, 48), pos=(0, -30)),
                           image([0, 0, 0, 0.6], "panel")], [
            label("Timer", "10:00", 34, box=(200, 48), color=GOLD, oid="boostTimer")],
             active=False),
    ], oid="boostExp")


def currency_box():
    def group(name, oid, sprite, tid, x):
        return node(name, [rect((0, 0.5), (240, 70), (x, 0)), image([0, 0, 0, 0.55], "panel")], [
            node("Icon", [rect((0, 0.5), (56, 56), (36, 0)), image(WHITE, sprite)]),
            label("Value", "0", 36, anchor=(1, 0.5), box=(160, 60), pos=(-90, 0), color=GOLD,
                  oid=tid, align="MiddleRight"),
        ], oid=oid)
    return node("CurrencyBox", [
        rect(anchor=(1, 1), size=(780, 70), pos=(-410, -50)),
        {"type": "Game.CurrencyBox", "fields": {
            "cash": {"object": "walletCash"}, "techPart": {"object": "walletTech"},
            "level": {"object": "walletLevel"},
            "cashText": {"component": "walletCashText", "type": "Eng.Text"},
            "techPartText": {"component": "walletTechText", "type": "Eng.Text"},
            "levelText": {"component": "walletLevelText", "type": "Eng.Text"}}},
    ], [
        group("Cash", "walletCash", "icon cash", "walletCashText", 120),
        group("TechPart", "walletTech", "icon tech part", "walletTechText", 380),
        group("Level", "walletLevel", "icon exp", "walletLevelText", 640),
    ])


def menu_button():
    return node("MenuButton", [
        rect(anchor=(0, 1), size=(150, 150), pos=(110, -110)),
        image(CELL, "panel rarity common"),
        {"type": "Game.MenuButton", "fields": {
            "avatar": {"component": "menuAvatar", "type": "Eng.Image"},
            "avatarBG": {"component": "menuAvatarBg", "type": "Eng.Image"},
            "level": {"component": "menuLevel", "type": "Eng.Text"},
            "rarityBG": ["panel rarity common", "panel rarity rare", "panel rarity epic",
                         "panel rarity legendary"]}},
    ], [
        node("Avatar", [rect(size=(120, 120)), image(WHITE, "icon")], oid="menuAvatar"),
        node("LevelPlate", [rect((0.5, 0), (90, 44), (0, 10)), image(GOLD, "panel")], [
            label("Level", "1", 32, box=(90, 44), color=[0.1, 0.1, 0.1, 1], oid="menuLevel")]),
    ], oid="menuAvatarBg")


def badge(oid):
    """The new-item dot, shown by the checker that names it."""
    return node("Badge", [rect((1, 1), (36, 36), (-10, -10)), image([0.95, 0.2, 0.2, 1], "dot")],
                oid=oid, active=False)


def achievement_row():
    stars = [node(f"Star{k}", [rect(size=(32, 32), pos=(-48 + k * 32, 0)),
                               image(GOLD, "star_off")], oid=f"achStar{k}") for k in range(4)]
    return node("AchievementRow", [
        rect(size=(1500, 190)),
        image(CELL, "panel"),
        {"type": "Eng.LayoutElement", "fields": {"preferredHeight": 190}},
        {"type": "Game.AchievementUI", "fields": {
            "icon": {"component": "achIcon", "type": "Eng.Image"},
            "progressBar": {"component": "achFill", "type": "Eng.Image"},
            "title": {"component": "achTitle", "type": "Eng.Text"},
            "description": {"component": "achDes", "type": "Eng.Text"},
            "claimBtn": {"object": "achClaim"},
            "done": {"object": "achDone"},
            "progress": {"component": "achProgress", "type": "Eng.Text"},
            "itemPrefab": {"template": "RewardCell"},
            "skinItemPrefab": {"template": "SkinRewardCell"},
            "rewardBox": {"object": "achRewards"},
            "starBox": {"component": "achStars", "type": "Game.StarBox"},
            "newChecker": {"component": "achRow", "type": "Game.AchievementNewChecker"}}},
        {"type": "Game.AchievementNewChecker", "fields": {"icon": {"object": "achBadge"}}},
    ], [
        node("Icon", [rect((0, 0.5), (100, 100), (90, 22)), image(GOLD, "star")], oid="achIcon"),
        label("Title", "", 44, anchor=(0, 1), box=(620, 60), pos=(500, -40), color=GOLD,
              oid="achTitle", align="MiddleLeft"),
        label("Description", "", 32, anchor=(0, 1), box=(620, 50), pos=(500, -92), color=DIM,
              oid="achDes", align="MiddleLeft"),
        fill_bar("Bar", "achFill", (440, 24), (410, 40), [0.45, 0.85, 1, 1], anchor=(0, 0)),
        label("Progress", "0/0", 30, anchor=(0, 0), box=(160, 40), pos=(720, 40),
              oid="achProgress", align="MiddleLeft"),
        node("Stars", [rect((0, 0.5), (128, 32), (90, -60)),
                       {"type": "Game.StarBox", "fields": {
                           "stars": [{"component": f"achStar{k}", "type": "Eng.Image"}
                                     for k in range(4)],
                           "starDisable": "star_off", "starEnable": "star_on"}}],
             stars, oid="achStars"),
        node("Rewards", [rect((1, 0.5), (400, 150), (-440, 0)),
                         {"type": "Eng.HorizontalLayoutGroup", "fields": {
                             "spacing": 10, "childAlignment": "MiddleRight",
                             "childControlWidth": False, "childControlHeight": False,
                             "childForceExpandWidth": False, "childForceExpandHeight": False}}],
             oid="achRewards"),
        button("Claim", "CLAIM", (200, 90), (-120, 0), "achRow", "ClaimAchievement",
               color=(0.2, 0.7, 0.3, 1), oid="achClaim", anchor=(1, 0.5)),
        node("Done", [rect((1, 0.5), (200, 90), (-120, 0))], [
            node("Check", [rect((0, 0.5), (60, 60), (30, 0)), image(GREEN, "icon check")]),
            label("Label", "DONE", 36, box=(140, 90), pos=(30, 0), color=GREEN)],
             oid="achDone", active=False),
        badge("achBadge"),
    ], oid="achRow")


def scroll_list(oid, spacing):
    """A masked, vertically scrolling list whose content (oid) stacks its rows."""
    return node("List", [
        rect(stretch=((0, 0), (1, 1)), size=(-80, -220), pos=(0, -60)),
        image([0, 0, 0, 0.25]),
        {"type": "Eng.RectMask"},
        {"type": "Eng.ScrollView", "fields": {
            "content": {"component": oid, "type": "Eng.RectTransform"},
            "vertical": True, "horizontal": False}},
    ], [
        node("Content", [
            {"type": "Eng.RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                     "pivot": [0.5, 1], "sizeDelta": [0, 0],
                                                     "anchoredPosition": [0, 0]}},
            {"type": "Eng.VerticalLayoutGroup", "fields": {
                "spacing": spacing, "childControlWidth": True, "childControlHeight": True,
                "childForceExpandWidth": True, "childForceExpandHeight": False,
                "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12}}},
            {"type": "Eng.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
        ], oid=oid),
    ])


# The hero menu's pages sit beside its tab buttons, under its header.
PAGE_SIZE, PAGE_POS = (1500, 820), (140, -100)


def achievement_page():
    return node("AchievementTab", [
        rect(size=PAGE_SIZE, pos=PAGE_POS),
        image(PANEL, "panel"),
        {"type": "Game.AchievementPanel", "fields": {
            "achievementContainer": {"object": "achList"},
            "achievementUIPrefab": {"template": "AchievementRow"}}},
    ], [
        label("Title", "ACHIEVEMENTS", 56, anchor=(0.5, 1), box=(900, 80), pos=(0, -55),
              color=GOLD),
        scroll_list("achList", 14),
    ], oid="hmAchievementTab", active=False)


def track_side(name, oid_box, oid_btn, oid_done, x, caption, operation, color):
    """One side of a row: the box its reward cells line up in from the top left, and its claim
    button below them, outside the line."""
    apart = {"type": "Eng.LayoutElement", "fields": {"ignoreLayout": True}}
    claim = button("Claim", caption, (150, 40), (-85, 24), "trackRow", operation, color=color,
                   oid=oid_btn, anchor=(1, 0), font=26)
    claim["components"].append(apart)
    return node(name, [rect(size=(420, 240), pos=(x, 0)), image(CELL, "box"),
                       {"type": "Eng.HorizontalLayoutGroup", "fields": {
                           "spacing": 10, "childAlignment": "UpperLeft",
                           "padding": {"left": 12, "right": 12, "top": 10, "bottom": 50},
                           "childControlWidth": False, "childControlHeight": False,
                           "childForceExpandWidth": False, "childForceExpandHeight": False}}], [
        claim,
        node("Done", [rect((1, 0), (150, 40), (-85, 24)), apart], [
            node("Check", [rect(size=(40, 40)), image(GREEN, "icon check")])],
             oid=oid_done, active=False),
    ], oid=oid_box)


def track_row():
    return node("TrackRow", [
        rect(size=(976, 260)),
        {"type": "Eng.LayoutElement", "fields": {"preferredHeight": 260}},
        {"type": "Game.ProgressLevel", "fields": {
            "levelID": {"component": "trackNumber", "type": "Eng.Text"},
            "itemPrefab": {"template": "RewardCell"},
            "skinItemPrefab": {"template": "SkinRewardCell"},
            "levelBox": {"component": "trackPlate", "type": "Eng.Image"},
            "freeBox": {"component": "trackFree", "type": "Eng.Image"},
            "rwAdsBox": {"component": "trackPaid", "type": "Eng.Image"},
            "freeClaimBtn": {"object": "trackFreeClaim"},
            "rwClaimBtn": {"object": "trackPaidClaim"},
            "doneFree": {"object": "trackFreeDone"},
            "doneRW": {"object": "trackPaidDone"},
            "levelBoxActive": "panel gold", "freeBoxActive": "box free",
            "rwlBoxActive": "box rewarded",
            "levelBoxInactive": "panel locked", "freeBoxInactive": "box locked",
            "rwlBoxInactive": "box locked"}},
    ], [
        node("Plate", [rect((0, 0.5), (100, 100), (60, 0)), image(GOLD, "panel gold")], [
            label("Number", "1", 48, box=(100, 100), color=[0.1, 0.1, 0.1, 1],
                  oid="trackNumber")], oid="trackPlate"),
        track_side("Free", "trackFree", "trackFreeClaim", "trackFreeDone", -157, "CLAIM",
                   "ClaimFree", (0.2, 0.7, 0.3, 1)),
        track_side("Rewarded", "trackPaid", "trackPaidClaim", "trackPaidDone", 278, "WATCH",
                   "ClaimRW", (0.95, 0.6, 0.12, 1)),
    ], oid="trackRow")


def track_page():
    return node("ProgressTab", [
        rect(size=PAGE_SIZE, pos=PAGE_POS),
        image(PANEL, "panel"),
        {"type": "Game.ProgressTab"},
        {"type": "Game.ProgressManager", "fields": {
            "scrollContentParent": {"object": "trackList"},
            "levelPrefab": {"template": "TrackRow"},
            "progressLevels": [{"asset": f"TrackLevel{n}"} for n in range(1, TRACK_ROWS + 1)],
            "camGadget": {"object": "trackGadgetCam"},
            "skinPreview": {"component": "trackSkinCell", "type": "Game.Item"},
            "gadgetModels": [{"object": f"trackGadget{g}"} for g in range(len(GADGET_PREVIEWS))],
            "screen": {"object": "trackClip"},
            "iconImg": {"component": "trackIcon", "type": "Eng.Image"},
            "progress": {"component": "trackExpFill", "type": "Eng.Image"},
            "videoPlayer": {"component": "trackClip", "type": "Eng.VideoPlayer"},
            "levelText": {"component": "trackLevel", "type": "Eng.Text"},
            "expText": {"component": "trackExp", "type": "Eng.Text"}}},
    ], [
        node("Track", [rect(stretch=((0, 0), (0.72, 1)), size=(0, 0))], [
            label("Title", "LEVEL REWARDS", 56, anchor=(0.5, 1), box=(700, 80), pos=(0, -55),
                  color=GOLD),
            scroll_list("trackList", 12)]),
        node("Preview", [rect(stretch=((0.72, 0), (1, 1)), size=(-30, -40)),
                         image([0, 0, 0, 0.35], "panel")], [
            node("Level", [rect((0.5, 1), (120, 120), (0, -80)), image(GOLD, "panel")], [
                label("Level", "1", 56, box=(120, 120), color=[0.1, 0.1, 0.1, 1],
                      oid="trackLevel")]),
            label("Exp", "EXP (0/0)", 32, anchor=(0.5, 1), box=(360, 50), pos=(0, -170),
                  oid="trackExp"),
            node("ExpBar", [rect((0.5, 1), (340, 30), (0, -215)), image([0, 0, 0, 0.6], "bar"),
                            {"type": "Game.ProgressBar", "fields": {
                                "progress": {"component": "trackExpFill", "type": "Eng.Image"},
                                "progressText": {"component": "trackExpPercent",
                                                 "type": "Eng.Text"}}}], [
                node("Fill", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                              image([0.45, 0.85, 1, 1], "bar fill", type="Filled",
                                    fillMethod="Horizontal", fillAmount=0)], oid="trackExpFill"),
                label("Percent", "0.0%", 24, box=(340, 30), oid="trackExpPercent")]),
            node("SkinCell", [rect(size=(260, 260), pos=(0, -110))], oid="trackSkinHolder"),
            node("Icon", [rect(size=(220, 220), pos=(0, -110)), image(WHITE, "icon")],
                 oid="trackIcon", active=False),
            node("Clip", [rect(size=(360, 203), pos=(0, -110)),
                          image(WHITE, "video:Clip", raycastTarget=False),
                          {"type": "Eng.VideoPlayer", "fields": {"isLooping": True,
                                                                 "playOnAwake": False}}],
                 oid="trackClip", active=False),
            node("GadgetCam", [rect(size=(280, 280), pos=(0, -110)),
                               image([0.1, 0.14, 0.22, 1], "panel")], [
                node(f"Gadget{g}", [rect(size=(240, 240)), image(WHITE, sprite)],
                     oid=f"trackGadget{g}", active=False)
                for g, sprite in enumerate(GADGET_PREVIEWS)], oid="trackGadgetCam",
                 active=False),
            track_booster(),
        ]),
    ], oid="hmProgressTab", active=False)


def track_booster():
    """The EXP booster at the foot of the track's preview."""
    panel = boost_exp_panel()
    panel["components"][0] = rect(anchor=(0.5, 0), size=(300, 96), pos=(0, 110))
    return panel


# Gadget preview pictures in gadgetID order.
GADGET_PREVIEWS = ["gadget_drone", "gadget_web_bomb", "gadget_shock_blast", "gadget_wing_gear",
                   "gadget_companion"]
TRACK_ROWS = 12


def track_preview_cell(screen):
    """The large suit cell of the preview is a reward cell, placed in its holder."""
    cell = copy.deepcopy(reward_cell())
    cell["name"] = "SkinCell"
    cell["components"][0] = rect(size=(260, 260))
    # A preview, not a choice: it takes no clicks.
    cell["components"] = [c for c in cell["components"] if c["type"] != "Eng.Button"]
    cell["id"] = "trackSkinCell"
    for c in cell["components"]:
        if c["type"] == "Game.Item":
            c["fields"]["itemBg"] = {"component": "trackSkinCell", "type": "Eng.Image"}

    def put(n):
        if n.get("id") == "trackSkinHolder":
            n["children"] = [cell]
            return True
        return any(put(k) for k in n.get("children", []))
    put(screen)
    return screen


def achievement_notice():
    """Shown by an achievement step that can be claimed; it goes again by itself."""
    return node("AchievementNotice", [
        rect(anchor=(0.5, 1), size=(700, 96), pos=(0, -200)),
        image([0.1, 0.12, 0.2, 0.92], "panel"),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 35}},
        {"type": "Game.AutoDisable", "fields": {"time": 2.5, "isRealtime": True}},
    ], [
        node("Icon", [rect((0, 0.5), (70, 70), (55, 0)), image(GOLD, "star")]),
        label("Text", "ACHIEVEMENT COMPLETE!", 40, box=(560, 90), pos=(40, 0), color=GOLD),
    ], oid="achievementNotice", active=False)


PANELS = [
    # (template name, builder, whether the game scene's HUD holds a copy)
    ("LoginPopup", login_popup, True),
    ("MoneyBox", money_box, True),
    ("FlyingCash", flying_cash, False),
    ("MoneyEffect", money_effect, False),
    ("EnergyBar", energy_bar, True),
    ("CellPopup", cell_popup, True),
    ("PlayerHealth", player_health, True),
    ("ComboBox", combo_box, True),
    ("RewardCell", reward_cell, False),
    ("ExpBar", exp_bar, True),
    ("BoostExpPanel", boost_exp_panel, False),
    ("CurrencyBox", currency_box, False),
    ("MenuButton", menu_button, False),
    ("AchievementRow", achievement_row, False),
    ("AchievementTab", achievement_page, False),
    ("TrackRow", track_row, False),
    ("ProgressTab", lambda: track_preview_cell(track_page()), False),
]

# Panels that stop play sit on the shell's own object, beside the HUD that they hide.
SHELL_PANELS = [
    ("MissionFinishPanel", mission_finish_panel),
    ("DeadPanel", dead_panel),
    ("CompletePanel", complete_panel),
    ("PrizePanel", prize_panel),
    ("FailPanel", fail_panel),
    ("EnergyRunoutPanel", energy_runout_panel),
    ("AchievementNotice", achievement_notice),
]

# The shell's references to the panels above.
SHELL_FIELDS = {
    "deadUI": {"object": "deadPanel"},
    "completeUI": {"object": "completePanel"},
    "prizeUI": {"object": "prizePanel"},
    "failedUI": {"object": "failPanel"},
    "energyRunoutPanel": {"object": "runout"},
}

# HUD objects that the panels above replace.
REPLACED = {"EnergyUI", "AddCellEffect", "CellPopupAnchor", "PlayerHealth", "Combo",
            "EnergyRunoutPanel"}

# Components of the HUD object itself, by type.
HUD_COMPONENTS = []

# Components of the shell's object, by type: the shell runs the login check that sits beside it.
SHELL_COMPONENTS = [
    {"type": "Game.LoginManager", "fields": {"PopupLogin": {"object": "loginPopup"}}},
]


def write_json(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def ids_in(tree, out):
    if "id" in tree:
        out.add(tree["id"])
    for k in tree.get("children", []):
        ids_in(k, out)
    return out


def without_outside_refs(value, ids):
    """The template's copy: references to the scene's objects outside the panel become null."""
    if isinstance(value, dict):
        ref = value.get("object", value.get("component"))
        if isinstance(ref, str) and set(value) <= {"object", "component", "type"}:
            return value if ref in ids else None
        return {k: without_outside_refs(v, ids) for k, v in value.items()}
    if isinstance(value, list):
        return [without_outside_refs(v, ids) for v in value]
    return value


def hud_of(scene):
    for o in scene["objects"]:
        if o.get("name") == "HUD":
            return o
    sys.exit("uilayouts: the game scene has no object \"HUD\"")


def shell_of(scene):
    for o in scene["objects"]:
        if o.get("id") == "shell":
            return o
    sys.exit("uilayouts: the game scene has no object with the id \"shell\"")


def put_in_hud(hud, tree):
    kids = hud.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != tree["name"]]
    kids.append(copy.deepcopy(tree))


def put_components(host, components):
    comps = host.setdefault("components", [])
    for c in components:
        comps[:] = [k for k in comps if k["type"] != c["type"]]
        comps.append(copy.deepcopy(c))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data-dir", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                           "data"))
    args = parser.parse_args()
    scene_path = os.path.join(args.data_dir, "scenes", "game.json")
    with open(scene_path) as f:
        scene = json.load(f)
    # The settings panels' builders use the helpers above, so they come in once this has loaded.
    import settings_layouts
    PANELS.extend(settings_layouts.HUD_PANELS)
    SHELL_PANELS.extend(settings_layouts.SHELL_PANELS)
    # The live-ops panels: the rate-us dialog, and the no-connection panel with its check.
    import no_connection
    import rate_us
    SHELL_PANELS.extend(rate_us.SHELL_PANELS)
    SHELL_PANELS.extend(no_connection.SHELL_PANELS)
    SHELL_FIELDS.update(rate_us.SHELL_FIELDS)
    kept = settings_layouts.kept_settings(scene)
    hud = hud_of(scene)
    hud["children"] = [k for k in hud.get("children", []) if k.get("name") not in REPLACED]
    for name, build, in_hud in PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        if in_hud:
            put_in_hud(hud, tree)
    for c in SHELL_COMPONENTS:
        hud["components"] = [k for k in hud.get("components", []) if k["type"] != c["type"]]
    put_components(hud, HUD_COMPONENTS)
    shell = shell_of(scene)
    # The developer-key holder of the progress screens, which now sit in the hero menu.
    shell["children"] = [k for k in shell.get("children", []) if k.get("name") != "ProgressScreens"]
    for name, build in SHELL_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(shell, tree)
    put_components(shell, SHELL_COMPONENTS)
    for c in shell["components"]:
        if c["type"] == "Game.SceneUIManager":
            c.setdefault("fields", {}).update(copy.deepcopy(SHELL_FIELDS))
    for c in shell.get("components", []):
        if c["type"] == "Game.SceneUIManager":
            c.setdefault("fields", {})["achievementNoti"] = {"object": "achievementNotice"}
    # The hub lists every achievement, in the order the achievement screen shows them.
    with open(os.path.join(args.data_dir, "assets", "progress", "achievements.json")) as f:
        achievements = [a["name"] for a in json.load(f)]
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "Game.AchievementObserver":
                c.setdefault("fields", {})["achievements"] = [{"asset": n} for n in achievements]
    # The hero menu and its pages live in their own file of layouts.
    import hero_menu
    for name, build, holder in [("HeroMenu", hero_menu.hero_menu, shell),
                                ("HeroMenuButton", hero_menu.menu_button, hud),
                                ("MysteryBoxUI", hero_menu.chest_window, shell),
                                ("OpenChestButton", hero_menu.open_chest_button, hud)]:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(holder, tree)
    # The skill preview panel that a skill reward opens over play.
    import gadget_menu
    tree = gadget_menu.skill_preview_panel()
    write_json(os.path.join(args.data_dir, "templates", "ui", "SkillPreviewPanel.json"),
               without_outside_refs(tree, ids_in(tree, set())))
    put_in_hud(hud, tree)
    # The gadget and skill pages also on their own, as the tests build them.
    for name, build in [("GadgetTab", gadget_menu.gadget_tab), ("SkillTab", gadget_menu.skill_tab)]:
        tree = build(hero_menu.page)
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
    # The research screen and the equip wheels sit in the hero menu, over its pages.
    import wheels
    menu = next(k for k in shell["children"] if k.get("id") == "heroMenu")
    for name, build in wheels.MENU_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        menu["children"] = [k for k in menu["children"] if k.get("name") != tree["name"]]
        menu["children"].append(tree)
    gadget_menu.wire_menu(menu)
    wheels.wire_scene(scene)
    # The ad layer's panels in the HUD.
    import ad_panels
    for name, build in ad_panels.HUD_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(hud, tree)
    # The developer panels made on demand, beside the console's own template.
    import dev_overlay
    for name, build in dev_overlay.CONSOLE_TEMPLATES:
        write_json(os.path.join(args.data_dir, "templates", "console", name + ".json"), build())
    # The defuse-bomb widget and its minigames in the HUD, and the needle they copy.
    import bomb
    for name, build in bomb.HUD_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(hud, tree)
    for name, build in bomb.TEMPLATES:
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"), build())
    for c in shell["components"]:
        if c["type"] == "Game.SceneUIManager":
            c.setdefault("fields", {}).update(bomb.SHELL_FIELDS)
    for name, build in hero_menu.CELL_TEMPLATES:
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"), build())
    for folder, name, build in hero_menu.WORLD_TEMPLATES:
        os.makedirs(os.path.join(args.data_dir, "templates", folder), exist_ok=True)
        write_json(os.path.join(args.data_dir, "templates", folder, name + ".json"), build())
    for c in shell["components"]:
        if c["type"] == "Game.SceneUIManager":
            hero_menu.wire_shell(c.setdefault("fields", {}))
    for tree in hero_menu.scene_objects():
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != tree["name"]]
        scene["objects"].append(tree)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "Game.SceneReferences":
                c.setdefault("fields", {})["comboBox"] = {"component": "comboBox",
                                                          "type": "Game.ComboBox"}
    settings_layouts.finish(scene, kept)
    # The minimap and the mission markers beside it, with the minimap's camera and world marks.
    import minimap
    for name, build in minimap.HUD_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(hud, tree)
    for name, build in minimap.TEMPLATES:
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"), build())
    for folder, name, build in minimap.WORLD_TEMPLATES:
        write_json(os.path.join(args.data_dir, "templates", folder, name + ".json"), build())
    for name, build in minimap.SHELL_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(shell, tree)
    minimap.finish(scene, args.data_dir)
    # The first launch: the intro cutscene with its skip button, and the guided swing's hints.
    import intro
    for name, build in intro.HUD_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(hud, tree)
    for name, build in intro.SHELL_PANELS:
        tree = build()
        write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                   without_outside_refs(tree, ids_in(tree, set())))
        put_in_hud(shell, tree)
    intro.finish(scene, args.data_dir, hud, shell)
    # The menu tutorials over the HUD and the hero menu, and the hints over play.
    import tutorials
    menu = next(k for k in shell["children"] if k.get("id") == "heroMenu")
    for holder, panels in [(shell, tutorials.SHELL_PANELS), (hud, tutorials.HUD_PANELS),
                           (menu, tutorials.MENU_PANELS)]:
        for name, build in panels:
            tree = build()
            write_json(os.path.join(args.data_dir, "templates", "ui", name + ".json"),
                       without_outside_refs(tree, ids_in(tree, set())))
            put_in_hud(holder, tree)
    tutorials.drop_stand_ins(shell)
    tutorials.name_steps(scene)
    tutorials.wire_manager(scene)
    tree = tutorials.stage(scene, hud, shell)
    write_json(os.path.join(args.data_dir, "templates", "ui", "TutorialStage.json"),
               without_outside_refs(tree, ids_in(tree, set())))
    write_json(scene_path, scene)
    # The arena's shell has the death panel too.
    import arena
    arena.put_dead_panel(args.data_dir, dead_panel())


if __name__ == "__main__":
    main()
