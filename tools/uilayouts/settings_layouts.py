"""The settings panel, the graphics settings screen, the developer console and the HUD's settings
button, for uilayouts.py."""
from uilayouts import DIM, GOLD, PANEL, WHITE, button, image, label, node, rect, text

SLIDER_BACK = [0.1, 0.12, 0.18, 1]
SLIDER_FILL = [0.3, 0.65, 1, 1]
# The level buttons: the matched preset filled, the others outlined.
LEVEL_COLOR = [0.16, 0.55, 0.95, 1]
LEVEL_SELECTED = "button"
LEVEL_UNSELECTED = "button outline"


def settings_button():
    return button("Settings", "SETTINGS", (230, 70), (-400, -150), "shell", "OpenSettings",
                  color=(0.3, 0.34, 0.42, 0.9), anchor=(1, 1), font=30)


def settings_panel():
    return node("SettingsPanel", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.6]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 40}},
        {"type": "Eng.CanvasRaycaster"},
    ], [
        node("Panel", [rect(size=(900, 560)), image(PANEL, "panel")], [
            # The title doubles as the hidden spot whose fifth tap opens the developer console.
            node("Title", [rect(anchor=(0.5, 1), size=(600, 90), pos=(0, -70)),
                           text("SETTINGS", 64, GOLD),
                           {"type": "Eng.Button", "fields": {"onClick": [
                               {"target": {"object": "shell"}, "operation": "OpenConsoleTerminal",
                                "bool": False}]}}]),
            node("Graphics", [
                rect(size=(640, 110), pos=(0, 10)),
                image([0.16, 0.55, 0.95, 1], "button"),
                {"type": "Eng.Button", "fields": {"onClick": [
                    {"target": {"object": "graphicSettings"}, "operation": "Show"}]}},
                {"type": "Game.GraphicButton", "fields": {
                    "graphicSettings": {"component": "graphicSettings",
                                        "type": "Game.GraphicSettingsUI"},
                    "button": {"component": "graphicButtonLabel", "type": "Eng.Text"}}},
            ], [
                label("Label", "Graphic Settings", 40, box=(620, 100), oid="graphicButtonLabel"),
            ]),
            button("Close", "X", (84, 84), (-20, -20), "shell", "CloseSettings",
                   color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=44),
        ]),
    ], oid="settings", active=False)


def slider(name, caption, oid, low, high, y, whole=False):
    return node(name, [rect(size=(1200, 90), pos=(0, y))], [
        label("Caption", caption, 34, anchor=(0, 0.5), box=(380, 80), pos=(200, 0),
              align="MiddleLeft"),
        node("Slider", [
            rect(size=(700, 34), pos=(220, 0)),
            image(SLIDER_BACK, "bar rounded"),
            {"type": "Eng.Slider", "fields": {
                "fillRect": {"component": oid + "Fill", "type": "Eng.RectTransform"},
                "handleRect": {"component": oid + "Handle", "type": "Eng.RectTransform"},
                "minValue": low, "maxValue": high, "wholeNumbers": whole, "value": low}},
        ], [
            node("FillArea", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                node("Fill", [rect(stretch=((0, 0), (0, 1)), size=(0, 0)),
                              image(SLIDER_FILL, "bar rounded")], oid=oid + "Fill"),
            ]),
            node("HandleArea", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))], [
                node("Handle", [rect(stretch=((0, 0), (0, 1)), size=(44, 30)),
                                image(WHITE, "knob")], oid=oid + "Handle"),
            ]),
        ], oid=oid),
    ])


def level_button(name, caption, x, oid, preset=None):
    calls = [] if preset is None else [
        {"target": {"object": "graphicSettings"}, "operation": "SelectPreset", "int": preset}]
    return node(name, [
        rect(size=(250, 90), pos=(x, 250)),
        image(LEVEL_COLOR, LEVEL_UNSELECTED),
        {"type": "Eng.Button", "fields": {"onClick": calls}},
    ], [label("Label", caption, 36, box=(240, 80))], oid=oid)


def graphic_settings():
    return node("GraphicSettings", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.7]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 45}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.PanelSwitch"},
        {"type": "Game.GraphicSettingsUI", "fields": {
            "resScaleSlider": {"component": "gfxResScale", "type": "Eng.Slider"},
            "renderDistanceSlider": {"component": "gfxRenderDistance", "type": "Eng.Slider"},
            "maxFPSSlider": {"component": "gfxMaxFps", "type": "Eng.Slider"},
            "textureQualitySlider": {"component": "gfxTexture", "type": "Eng.Slider"},
            "cityDensitySlider": {"component": "gfxCityDensity", "type": "Eng.Slider"},
            "confirmPopup": {"object": "gfxConfirm"},
            "unselected": LEVEL_UNSELECTED, "selected": LEVEL_SELECTED,
            "custom": {"component": "gfxCustom", "type": "Eng.Image"},
            "low": {"component": "gfxLow", "type": "Eng.Image"},
            "med": {"component": "gfxMed", "type": "Eng.Image"},
            "high": {"component": "gfxHigh", "type": "Eng.Image"}}},
    ], [
        node("Panel", [rect(size=(1400, 900)), image(PANEL, "panel")], [
            label("Title", "GRAPHICS", 60, anchor=(0.5, 1), box=(900, 90), pos=(0, -60),
                  color=GOLD),
            level_button("Custom", "CUSTOM", -450, "gfxCustom"),
            level_button("Low", "LOW", -150, "gfxLow", 0),
            level_button("Medium", "MEDIUM", 150, "gfxMed", 1),
            level_button("High", "HIGH", 450, "gfxHigh", 2),
            slider("ResScale", "Render scale", "gfxResScale", 0.5, 1.2, 120),
            slider("RenderDistance", "View distance", "gfxRenderDistance", 0.5, 1, 20),
            slider("MaxFps", "Frame rate", "gfxMaxFps", 3, 6, -80),
            slider("Texture", "Texture quality", "gfxTexture", 1, 3, -180, whole=True),
            slider("CityDensity", "City density", "gfxCityDensity", 0.5, 1.2, -280),
            button("Apply", "APPLY", (320, 100), (190, -380), "graphicSettings", "ApplySetting",
                   color=(0.2, 0.7, 0.3, 1)),
            button("Back", "BACK", (320, 100), (-190, -380), "graphicSettings", "Hide",
                   color=(0.3, 0.34, 0.42, 1)),
            node("Confirm", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image([0, 0, 0, 0.75]),
                             {"type": "Game.PanelSwitch"}], [
                node("Box", [rect(size=(900, 420)), image(PANEL, "panel")], [
                    label("Text", "Settings applied. City density changes when the city loads "
                          "again.", 36, box=(800, 160), pos=(0, 80)),
                    button("Restart", "RELOAD CITY", (340, 100), (190, -110), "graphicSettings",
                           "Restart", color=(0.95, 0.6, 0.12, 1)),
                    button("Later", "LATER", (340, 100), (-190, -110), "gfxConfirm", "Hide",
                           color=(0.3, 0.34, 0.42, 1)),
                ]),
            ], oid="gfxConfirm", active=False),
        ]),
    ], oid="graphicSettings", active=False)


def console_terminal():
    return node("ConsoleTerminal", [
        rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        image([0, 0, 0, 0.5]),
        {"type": "Eng.Canvas", "fields": {"overrideSorting": True, "sortingOrder": 50}},
        {"type": "Eng.CanvasRaycaster"},
        {"type": "Game.PanelSwitch"},
        # The access code is the game scene's setting, kept there when the layouts are rebuilt.
        {"type": "Game.ConsoleTerminal", "fields": {
            "input": {"component": "consoleInput", "type": "Eng.InputField"},
            "activatedNoti": {"object": "consoleDone"},
            "password": ""}},
    ], [
        node("Panel", [rect(size=(1100, 360)), image(PANEL, "panel")], [
            label("Title", "CONSOLE", 44, anchor=(0.5, 1), box=(600, 70), pos=(0, -50),
                  color=GOLD),
            node("Input", [
                rect(size=(760, 80), pos=(-110, 0)),
                image([1, 1, 1, 0.12], "box"),
                {"type": "Eng.InputField", "fields": {
                    "characterLimit": 80,
                    "textComponent": {"component": "consoleInputText"},
                    "placeholder": {"component": "consoleInputHint"}}},
            ], [
                node("Text", [rect(stretch=((0, 0), (1, 1)), size=(-30, 0)),
                              {"type": "Eng.Text", "fields": {
                                  "fontSize": 34, "alignment": "MiddleLeft", "richText": False,
                                  "raycastTarget": False}}], oid="consoleInputText"),
                node("Placeholder", [rect(stretch=((0, 0), (1, 1)), size=(-30, 0)),
                                     {"type": "Eng.Text", "fields": {
                                         "text": "Enter a command", "fontSize": 34,
                                         "alignment": "MiddleLeft", "color": DIM,
                                         "raycastTarget": False}}], oid="consoleInputHint"),
            ], oid="consoleInput"),
            button("Enter", "ENTER", (220, 80), (400, 0), "console", "ProcessCommand",
                   color=(0.2, 0.7, 0.3, 1)),
            node("Done", [rect(size=(600, 60), pos=(0, -110)),
                          text("ACTIVATED", 38, [0.3, 0.9, 0.4, 1]),
                          {"type": "Game.PanelSwitch"}], oid="consoleDone", active=False),
            with_calls(button("Close", "X", (70, 70), (-20, -20), "consoleDone", "Hide",
                              color=(0.8, 0.2, 0.2, 1), anchor=(1, 1), font=40),
                       {"target": {"object": "console"}, "operation": "Hide"}),
        ]),
    ], oid="console", active=False)


def with_calls(n, *calls):
    for c in n["components"]:
        if c["type"] == "Eng.Button":
            c["fields"]["onClick"].extend(calls)
    return n


# (template name, builder, whether the HUD holds a copy).
HUD_PANELS = [
    ("SettingsButton", settings_button, True),
]

# (template name, builder): panels on the shell's own object.
SHELL_PANELS = [
    ("SettingsPanel", settings_panel),
    ("GraphicSettings", graphic_settings),
    ("ConsoleTerminal", console_terminal),
]

# The shell's fields for them.
SHELL_FIELDS = {
    "settingUI": {"object": "settings"},
    "consoleTerminal": {"object": "console"},
}

def console_of(scene):
    for o in scene["objects"]:
        if o.get("id") == "shell":
            for k in o.get("children", []):
                if k.get("id") == "console":
                    for c in k["components"]:
                        if c["type"] == "Game.ConsoleTerminal":
                            return c
    return None


def kept_settings(scene):
    """What the scene sets that a rebuilt panel must keep: the console's access code."""
    console = console_of(scene)
    return {"password": console["fields"].get("password", "") if console else ""}


def finish(scene, kept):
    """Sets what the templates leave out: the shell's fields, the console's access code and the
    main camera's per-layer draw distances."""
    console = console_of(scene)
    if console:
        console["fields"]["password"] = kept["password"]
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "Game.SceneUIManager":
                c.setdefault("fields", {}).update(SHELL_FIELDS)
        if o.get("name") == "Main Camera":
            comps = o["components"]
            comps[:] = [c for c in comps if c["type"] not in
                        ("Eng.LayerCullDistances", "Game.LayerCullingDistanceScaler")]
            comps.append({"type": "Eng.LayerCullDistances", "fields": {
                "distances": [{"layer": "Props", "distance": 70},
                              {"layer": "Enemy", "distance": 120},
                              {"layer": "Ground", "distance": 260},
                              {"layer": "Climbable", "distance": 260}],
                "distanceMultiplier": 1}})
            comps.append({"type": "Game.LayerCullingDistanceScaler"})
