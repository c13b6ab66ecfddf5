"""The no-connection panel and the connection check that shows it, on the shell's object. Part of
uilayouts.py, which writes what this builds into the data."""
from uilayouts import DIM, GOLD, PANEL, button, image, label, node, rect


def no_connection_panel():
    return node("NoConnectionPanel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.75]),
        # Above every other panel: nothing else can be answered while it shows.
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 60}},
        {"type": "Eng.CanvasRaycaster"},
    ], [
        node("Panel", [rect(size=(1000, 560)), image(PANEL, "panel")], [
            label("Title", "NO CONNECTION", 64, anchor=(0.5, 1), box=(900, 90), pos=(0, -80),
                  color=GOLD),
            label("Message", "Skitterfall needs the internet. Check your connection and try "
                  "again.", 34, box=(860, 140), pos=(0, 40), color=DIM),
            button("Retry", "TRY AGAIN", (360, 110), (0, -170), "internetChecker", "TryAgain",
                   color=(0.16, 0.55, 0.95, 1)),
        ]),
    ], oid="noConnection", active=False)


def internet_checker():
    return node("InternetChecker", [
        rect(size=(0, 0)),
        {"type": "Game.InternetChecker", "fields": {
            "noInternetPanel": {"object": "noConnection"},
            "settings": {"asset": "ConnectivitySettings"}}},
    ], oid="internetChecker")


# (template name, builder): objects on the shell's own object.
SHELL_PANELS = [
    ("NoConnectionPanel", no_connection_panel),
    ("InternetChecker", internet_checker),
]
