"""The rate-us dialog the shell offers: five stars, the feedback box that fewer stars open and the
thank-you box. Part of uilayouts.py, which writes what this builds into the data."""
from uilayouts import DIM, GOLD, PANEL, WHITE, button, image, label, node, rect

STAR_SIZE = 130
STAR_GAP = 160
# The star row's place while the stars are asked for; the dialog moves it up to 200 when the
# feedback box opens below it.
STAR_ROW_Y = 20


def star(k):
    """Star k of the row: its unlit button with the lit star on top, shown once chosen."""
    x = (k - 3) * STAR_GAP
    return node(f"Star{k}", [
        rect(size=(STAR_SIZE, STAR_SIZE), pos=(x, 0)),
        image([1, 1, 1, 0.9], "star_off"),
        {"type": "Eng.Button", "fields": {"onClick": [
            {"target": {"object": "rateUs"}, "operation": "SetStar", "int": k}]}},
    ], [
        node("Lit", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                     {"type": "Eng.Image", "fields": {"color": GOLD, "sprite": "star",
                                                      "raycastTarget": False}}],
             oid=f"rateStar{k}", active=False),
    ])


def feedback_input():
    return node("Input", [
        rect(size=(900, 110), pos=(0, -110)),
        image([1, 1, 1, 0.12], "box"),
        {"type": "Eng.InputField", "fields": {
            "characterLimit": 200,
            "textComponent": {"component": "rateInputText"},
            "placeholder": {"component": "rateInputHint"}}},
    ], [
        node("Text", [rect(stretch=((0, 0), (1, 1)), size=(-30, 0)),
                      {"type": "Eng.Text", "fields": {
                          "fontSize": 32, "alignment": "MiddleLeft", "richText": False,
                          "raycastTarget": False}}], oid="rateInputText"),
        node("Placeholder", [rect(stretch=((0, 0), (1, 1)), size=(-30, 0)),
                             {"type": "Eng.Text", "fields": {
                                 "text": "Tell us what you think", "fontSize": 32,
                                 "alignment": "MiddleLeft", "color": DIM,
                                 "raycastTarget": False}}], oid="rateInputHint"),
    ], oid="rateInput")


def rate_us_panel():
    return node("RateUsPanel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 35}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.RateBox", "fields": {
            "ratePhase": {"object": "ratePhase"},
            "box1": {"component": "rateBox1", "type": "Eng.CanvasGroup"},
            "box2": {"component": "rateBox2", "type": "Eng.CanvasGroup"},
            "box3": {"component": "rateBox3", "type": "Eng.CanvasGroup"},
            "starBox": {"component": "rateStarBox", "type": "Eng.RectTransform"},
            "titleBox2": {"component": "rateTitle2", "type": "Eng.Text"},
            "messageBox2": {"component": "rateMessage2", "type": "Eng.Text"},
            "inputField": {"component": "rateInput", "type": "Eng.InputField"},
            "starEnables": [{"object": f"rateStar{k}"} for k in range(1, 6)]}},
    ], [
        node("Panel", [rect(size=(1200, 760)), image(PANEL, "panel")], [
            node("RatePhase", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                node("Box1", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                              {"type": "Eng.CanvasGroup"}], [
                    label("Title", "ENJOYING SKITTERFALL?", 60, box=(1000, 90), pos=(0, 250),
                          color=GOLD),
                    label("Message", "Tap a star to rate the game", 36, box=(1000, 60),
                          pos=(0, 170), color=WHITE),
                ], oid="rateBox1"),
                node("StarBox", [rect(size=(5 * STAR_GAP, STAR_SIZE), pos=(0, STAR_ROW_Y))],
                     [star(k) for k in range(1, 6)], oid="rateStarBox"),
                node("Box2", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                              {"type": "Eng.CanvasGroup", "fields": {"alpha": 0}}], [
                    label("Title", "", 48, box=(1000, 70), pos=(0, 90), color=GOLD,
                          oid="rateTitle2"),
                    label("Message", "", 32, box=(1040, 60), pos=(0, 25), oid="rateMessage2"),
                    feedback_input(),
                    button("Send", "SEND", (300, 96), (0, -260), "rateUs", "Submit",
                           color=(0.2, 0.7, 0.3, 1)),
                ], oid="rateBox2", active=False),
            ], oid="ratePhase"),
            node("Box3", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                          {"type": "Eng.CanvasGroup", "fields": {"alpha": 0}}], [
                label("Title", "THANK YOU!", 72, box=(1000, 110), pos=(0, 60), color=GOLD),
                label("Message", "Your rating helps us make the game better", 36,
                      box=(1000, 60), pos=(0, -40)),
            ], oid="rateBox3", active=False),
            button("Close", "X", (84, 84), (-20, -20), "rateUs", "CloseRateBox",
                   color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=44),
        ]),
    ], oid="rateUs", active=False)


# (template name, builder): panels on the shell's own object.
SHELL_PANELS = [
    ("RateUsPanel", rate_us_panel),
]

# The shell's fields for them.
SHELL_FIELDS = {
    "rateUsUI": {"object": "rateUs"},
}
