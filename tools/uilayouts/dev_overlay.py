"""The developer panels with a layout of their own: the ad package's debug panel, made on demand
from its template. Part of uilayouts.py, which writes what this builds into the data."""

from uilayouts import DIM, GOLD, PANEL, WHITE, image, label, node, rect

LIST_BACK = [0.11, 0.13, 0.2, 1]
ROW_BACK = [0.18, 0.21, 0.3, 1]
BLUE = [0.16, 0.55, 0.95, 1]
GREY = [0.35, 0.37, 0.42, 1]


def panel_button(name, caption, pos, oid, color=BLUE):
    return node(name, [rect((0.5, 0), (420, 96), pos), image(color, "button"),
                       {"type": "Eng.Button"}],
                [label("Label", caption, 36, box=(420, 96))], oid=oid)


def unit_row():
    """One ad unit: name and id, state, eCPM; copied into a list for each unit."""
    return node("AdUnitRow", [
        rect(size=(700, 110)), image(ROW_BACK, "panel"),
        {"type": "Eng.LayoutElement", "fields": {"preferredWidth": 700, "preferredHeight": 110}},
        {"type": "Quarlo.Advertisement.Max.AdUnitVisualizer", "fields": {
            "txtId": {"component": "adRowId", "type": "Eng.Text"},
            "txtState": {"component": "adRowState", "type": "Eng.Text"},
            "txtRevenue": {"component": "adRowRevenue", "type": "Eng.Text"}}},
    ], [
        label("Id", "", 26, anchor=(0, 0.5), box=(400, 100), pos=(215, 0), oid="adRowId",
              align="MiddleLeft"),
        label("State", "None", 28, anchor=(1, 0.5), box=(170, 100), pos=(-190, 0),
              oid="adRowState"),
        label("Revenue", "", 28, anchor=(1, 0.5), box=(110, 100), pos=(-60, 0), color=GOLD,
              oid="adRowRevenue"),
    ], oid="adUnitRow", active=False)


def unit_list(name, title, x, oid):
    return node(name, [rect((0.5, 1), (740, 600), (x, -480)), image(LIST_BACK, "panel")], [
        label("Title", title, 40, anchor=(0.5, 1), box=(700, 70), pos=(0, -40), color=GOLD),
        node("Rows", [
            rect((0.5, 1), (720, 500), (0, -345)),
            {"type": "Eng.VerticalLayoutGroup", "fields": {
                "spacing": 10, "childControlWidth": True, "childControlHeight": True,
                "childForceExpandWidth": True, "childForceExpandHeight": False,
                "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}}},
        ], oid=oid),
    ])


def ad_debug_panel():
    return node("PanelAdMaxDebugger", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.7]),
        {"type": "Eng.Canvas", "fields": {"referenceResolution": [1920, 1080],
                                          "overrideSorting": True, "sortingOrder": 1010}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Quarlo.Advertisement.Max.PanelAdMaxDebugger", "fields": {
            "adUnitVisualizerPrefab": {"component": "adUnitRow",
                                       "type": "Quarlo.Advertisement.Max.AdUnitVisualizer"},
            "interstitialContainer": {"component": "adInterstitialRows",
                                      "type": "Eng.RectTransform"},
            "rewardedContainer": {"component": "adRewardedRows", "type": "Eng.RectTransform"},
            "btnClose": {"component": "adPanelClose", "type": "Eng.Button"},
            "btnShowInterstitial": {"component": "adPanelShowInterstitial", "type": "Eng.Button"},
            "btnShowRewarded": {"component": "adPanelShowRewarded", "type": "Eng.Button"}}},
    ], [
        node("Panel", [rect(size=(1640, 960)), image(PANEL, "panel")], [
            label("Title", "Ad Debugger", 56, anchor=(0.5, 1), box=(1200, 90), pos=(0, -60),
                  color=WHITE),
            label("Hint", "Tap a unit to load it, tap a loaded unit to show it", 28,
                  anchor=(0.5, 1), box=(1200, 50), pos=(0, -120), color=DIM),
            unit_list("Interstitials", "Interstitial", -390, "adInterstitialRows"),
            unit_list("Rewarded", "Rewarded", 390, "adRewardedRows"),
            panel_button("ShowInterstitial", "Show Interstitial", (-470, 60),
                         "adPanelShowInterstitial"),
            panel_button("ShowRewarded", "Show Rewarded", (0, 60), "adPanelShowRewarded"),
            panel_button("Close", "Close", (470, 60), "adPanelClose", GREY),
            unit_row(),
        ]),
    ])


# Templates made on demand (name, builder); none of them sits in a scene.
CONSOLE_TEMPLATES = [("PanelAdMaxDebugger", ad_debug_panel)]
