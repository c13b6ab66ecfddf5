"""The defuse-bomb widget of the HUD and its four minigames, and the needle the connect game
copies. Part of uilayouts.py, which writes what this builds into the data.

Object names are the paths the desktop keys press (data/config/bindings.json): I the defuse
button, 1 to 4 the wires, 1 to 9 the keypad, Space the cursor's and the needles' stop."""

from uilayouts import GOLD, PANEL, WHITE, button, image, label, node, overlay, rect

RED = [1, 0, 0, 1]
GREEN = [0, 1, 0, 1]
BLUE = [0, 0, 1, 1]
MAGENTA = [1, 0, 1, 1]
GREY = [0.5, 0.5, 0.5, 1]
DARK = [0.04, 0.05, 0.08, 1]
BOMB_RED = [1, 0.25, 0.2, 1]
WIRE_COLOURS = [RED, GREEN, BLUE, MAGENTA]  # the colours the cut-the-wires panel names
WIDGET = {"component": "defuseBombUI", "type": "Game.DefuseBombUI"}


def text_ref(oid):
    return {"component": oid, "type": "Eng.Text"}


def image_ref(oid):
    return {"component": oid, "type": "Eng.Image"}


def boom(oid):
    """The explosion that covers a panel for its last second."""
    return node("Boom", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                         image([1, 0.45, 0.05, 0.95], "round panel")], [
        label("Text", "BOOM!", 160, box=(900, 220), color=[1, 0.95, 0.6, 1]),
    ], oid=oid, active=False)


def minigame(name, oid, component, title, children):
    """A minigame panel: dims the city, names the game and shows the bomb's time left."""
    component["fields"].update({"defuseBombUI": WIDGET, "timeLeft": text_ref(oid + "Time"),
                                "boomFx": {"object": oid + "Boom"}})
    return overlay(name, oid, [component], [
        node("Panel", [rect(size=(1300, 780)), image(PANEL, "round panel")], [
            label("Title", title, 48, anchor=(0.5, 1), box=(960, 80), pos=(-110, -60),
                  color=GOLD),
            node("Clock", [rect((1, 1), (200, 80), (-130, -60)), image(DARK, "round box")], [
                label("Time", "0:0", 52, box=(200, 80), color=BOMB_RED, oid=oid + "Time"),
            ]),
            *children,
            boom(oid + "Boom"),
        ]),
    ], order=26)


# --- cut the wires ---

def wire(k):
    oid = f"bombWire{k}"
    return node(f"Wire{k + 1}", [
        rect(size=(760, 50), pos=(60, 70 - 105 * k)),
        image(WIRE_COLOURS[k], "round bar"),
        {"type": "Eng.Button", "fields": {"onClick": [
            {"target": {"object": "bombCutWire"}, "operation": "CutWire", "int": k}]}},
        {"type": "Game.BombWire", "fields": {"cutEffect": {"object": oid + "Cut"}}},
    ], [
        label("Number", str(k + 1), 44, anchor=(0, 0.5), box=(80, 60), pos=(-60, 0)),
        node("Cut", [rect(size=(90, 70)), image(DARK)], oid=oid + "Cut", active=False),
    ], oid=oid)


def cut_wire_panel():
    order = [node(f"Order{k + 1}", [rect(size=(110, 110), pos=(-270 + 180 * k, 200)),
                                    image(WHITE, "round box")], [
        label("Place", str(k + 1), 40, box=(110, 110), color=DARK),
    ], oid=f"bombOrder{k}") for k in range(4)]
    return minigame("CutWire", "bombCutWire", {
        "type": "Game.DefusePanelCutWire", "fields": {
            "instructions": [image_ref(f"bombOrder{k}") for k in range(4)],
            "wires": [{"component": f"bombWire{k}", "type": "Game.BombWire"} for k in range(4)]}},
        "CUT THE WIRES IN THIS ORDER", [
            *order,
            *[wire(k) for k in range(4)],
            label("Hint", "Click the wires or press 1 to 4", 32, anchor=(0.5, 0), box=(900, 50),
                  pos=(0, 40), color=[1, 1, 1, 0.6]),
        ])


# --- stop the cursor ---

def stop_cursor_panel():
    checks = [node(f"Check{k + 1}", [rect(size=(80, 80), pos=(-165 + 110 * k, -170)),
                                     image(GREY, "round box")], oid=f"bombCheck{k}")
              for k in range(4)]
    return minigame("StopCursor", "bombStopCursor", {
        "type": "Game.DefusePanelStopCursor", "fields": {
            "checkBoxes": [image_ref(f"bombCheck{k}") for k in range(4)],
            "numberOfTry": 5,
            "stopBar": {"object": "bombStopBar"},
            "cursor": {"object": "bombCursor"},
            "stopButton": {"component": "bombStopButton", "type": "Eng.Button"}}},
        "STOP THE CURSOR ON THE GREEN BAR", [
            # The bar and the cursor move in the track's units: its centre is 0.
            node("Track", [rect(size=(1200, 160), pos=(0, 60))], [
                node("Rail", [rect(size=(1200, 40)), image(DARK, "round bar")]),
                node("Bar", [rect(size=(220, 40)), image([0.2, 0.85, 0.35, 1], "round bar")],
                     oid="bombStopBar"),
                node("Cursor", [rect(size=(36, 60), pos=(-584, -66)), image(WHITE, "triangle")],
                     oid="bombCursor"),
            ]),
            *checks,
            label("Tries", "Four hits in five tries", 32, box=(600, 50), pos=(0, -95),
                  color=[1, 1, 1, 0.6]),
            button("Stop", "STOP  (Space)", (360, 100), (0, -290), "bombStopCursor", "Stop",
                   color=(0.85, 0.2, 0.2, 1), oid="bombStopButton"),
        ])


# --- connect the needles ---

def needle():
    """One needle: a ring of its own colour, the hand that spins, the mark at the top it must
    stop at, the connector and the bar that fills once it is in. A click stops it."""
    return node("Needle", [
        rect(size=(260, 330)),
        {"type": "Eng.LayoutElement", "fields": {"preferredWidth": 260, "preferredHeight": 330}},
        image([1, 1, 1, 0.04], "round panel"),
        {"type": "Eng.Button", "fields": {"onClick": [
            {"target": {"object": "needle"}, "operation": "OnStopClicked"}]}},
        {"type": "Game.DefuseConnectBox", "fields": {
            "rotator": {"object": "needleRotator"},
            "progressFiller": image_ref("needleFill"),
            "circle": image_ref("needleCircle"),
            "connector": image_ref("needleConnector"),
            "connectorDone": "connector done round bar"}},
    ], [
        node("Circle", [rect(size=(200, 200), pos=(0, 40)), image(WHITE, "ring")],
             oid="needleCircle"),
        node("Top", [rect(size=(34, 26), pos=(0, 158)), image(GOLD, "triangle")]),
        node("Rotator", [rect(size=(0, 0), pos=(0, 40))], [
            node("Hand", [rect(size=(16, 92), pos=(0, 46)), image(WHITE, "round bar")]),
            node("Hub", [rect(size=(30, 30)), image(WHITE, "circle")]),
        ], oid="needleRotator"),
        node("Connector", [rect(size=(150, 24), pos=(0, -88)), image(GREY, "connector")],
             oid="needleConnector"),
        node("FillBack", [rect(size=(200, 22), pos=(0, -130)), image(DARK, "bar")]),
        node("Fill", [rect(size=(200, 22), pos=(0, -130)),
                      image(WHITE, "fill", type="Filled", fillAmount=0)], oid="needleFill"),
    ], oid="needle")


def needles_panel():
    return minigame("Needles", "bombNeedles", {
        "type": "Game.DefusePanelConnect", "fields": {
            "boxCount": 3,
            "boxHolder": {"object": "bombNeedleBoxes"},
            "boxPrefab": {"template": "DefuseNeedle"}}},
        "STOP EACH NEEDLE AT THE TOP", [
            node("Boxes", [rect(size=(1000, 340), pos=(0, 40)),
                           {"type": "Eng.HorizontalLayoutGroup", "fields": {
                               "spacing": 60, "childAlignment": "MiddleCenter"}}],
                 oid="bombNeedleBoxes"),
            label("Hint", "Click a needle, or Space for the next, as it points at the mark", 32,
                  box=(1100, 50), pos=(0, -175), color=[1, 1, 1, 0.6]),
            button("Stop", "STOP  (Space)", (360, 100), (0, -290), "bombNeedles",
                   "StopNextNeedle", color=(0.85, 0.2, 0.2, 1)),
        ])


# --- the keypad ---

def pad(name, oid, x, pressable):
    keys = []
    for n in range(1, 10):
        row, col = (n - 1) // 3, (n - 1) % 3
        components = [rect(size=(120, 120), pos=(-135 + 135 * col, 135 - 135 * row)),
                      image(WHITE, "round box")]
        if pressable:
            components.append({"type": "Eng.Button", "fields": {"onClick": [
                {"target": {"object": oid}, "operation": "ButtonClick", "int": n}]}})
        keys.append(node(f"Key{n}", components, [
            label("Number", str(n), 52, box=(120, 120), color=DARK)], oid=f"{oid}Key{n}"))
    return node(name, [
        rect(size=(420, 420), pos=(x, 0)),
        {"type": "Game.KeypadBox", "fields": {
            "buttons": [image_ref(f"{oid}Key{n}") for n in range(1, 10)],
            "defaultColor": [0.85, 0.87, 0.92, 1]}},
    ], keys, oid=oid)


def keypad_panel():
    return minigame("Keypad", "bombKeypad", {
        "type": "Game.DefusePanelKeypad", "fields": {
            "hardness": 5,
            "ansBox": {"component": "bombAnswerPad", "type": "Game.KeypadBox"},
            "inputBox": {"component": "bombInputPad", "type": "Game.KeypadBox"}}},
        "WATCH THE LEFT PAD, THEN REPEAT IT", [
            pad("Answer", "bombAnswerPad", -300, False),
            pad("Input", "bombInputPad", 300, True),
            label("Hint", "Click the right pad or press 1 to 9", 32, anchor=(0.5, 0),
                  box=(900, 50), pos=(0, 40), color=[1, 1, 1, 0.6]),
        ])


def defuse_bomb_ui():
    """The widget: the defuse button beside the bomb and the four minigames, all hidden until a
    bomb mission shows it."""
    return node("DefuseBomb", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        {"type": "Game.DefuseBombUI", "fields": {
            "defuseBtn": {"object": "bombDefuseButton"},
            "navigation": {"component": "navigator", "type": "Game.Navigation"},
            "defusePanels": [{"component": oid, "type": t} for oid, t in [
                ("bombCutWire", "Game.DefusePanelCutWire"),
                ("bombStopCursor", "Game.DefusePanelStopCursor"),
                ("bombNeedles", "Game.DefusePanelConnect"),
                ("bombKeypad", "Game.DefusePanelKeypad")]]}},
    ], [
        node("DefuseButton", [
            rect((1, 0), (300, 120), (-430, 330)),
            image(BOMB_RED, "round button"),
            {"type": "Eng.Button", "fields": {"onClick": [
                {"target": {"object": "defuseBombUI"}, "operation": "OpenDefusePanel"}]}},
        ], [label("Label", "DEFUSE  (I)", 40, box=(300, 120))], oid="bombDefuseButton",
            active=False),
        cut_wire_panel(),
        stop_cursor_panel(),
        needles_panel(),
        keypad_panel(),
    ], oid="defuseBombUI", active=False)


# (template name, builder) of the panels the game scene's HUD holds.
HUD_PANELS = [("DefuseBombUI", defuse_bomb_ui)]
# (template name, builder) of the templates the panels copy.
TEMPLATES = [("DefuseNeedle", needle)]
# The shell's reference to the widget.
SHELL_FIELDS = {"defuseBombUI": WIDGET}
