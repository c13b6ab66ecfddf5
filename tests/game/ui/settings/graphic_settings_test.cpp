// The graphics settings screen from the shipped panel: which level the sliders highlight, what
// applying stores and puts into effect (render scale, anti-aliasing, frame rate, texture detail,
// per-layer draw distances, fog), the level read from the store and the entry button.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/layer_cull_distances.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/data/layer_names.h"
#include "engine/prefs/device.h"
#include "engine/render_scene/render_scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/settings/graphic_button.h"
#include "game/ui/settings/graphic_settings_ui.h"
#include "game/ui/settings/layer_culling_distance_scaler.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

using Settings = GraphicSettingsUI::Settings;

// Sets the shipped graphics panel beside a main camera with one culled layer, so a test can follow
// a slider value through the store to the renderer.
class GraphicSettingsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The layer names have to be loaded before the refresh below, which turns "Props" into a layer
    // of the camera.
    eng::LoadLayers(world().data(), SF_TEST_DATA_DIR);
    eng::GameObject& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<eng::Camera>();
    culling = &cameraObject.AddComponent<eng::LayerCullDistances>();
    // 60 is the base distance that the tests multiply: a multiplier of 1.25 must give 75.
    culling->distances = {{"Props", 60}};
    culling->Refresh();
    panel = &Panel("GraphicSettings");
    screen = panel->GetComponent<GraphicSettingsUI>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null screen.
    ASSERT_NE(screen, nullptr);
  }

  // Tests also call this to reopen the panel after switching it off, which makes the screen read
  // the store again.
  void Open() {
    panel->SetActive(true);
    Step();
  }
  void SetSliders(const Settings& s) {
    screen->resScaleSlider->SetValue(s.resScale);
    screen->renderDistanceSlider->SetValue(s.renderDistance);
    // The slider counts tens of frames and the division keeps the fraction, so 39 puts it at 3.9.
    // Reading it back gives 30.
    screen->maxFPSSlider->SetValue(static_cast<float>(s.maxFps) / 10);
    screen->textureQualitySlider->SetValue(static_cast<float>(s.textureQuality));
    screen->cityDensitySlider->SetValue(s.cityDensity);
  }
  float PropsDistance() const {
    const int props = eng::Layers::NameToLayer(world(), "Props");
    EXPECT_GE(props, 0);
    // EXPECT_GE doesn't stop the function, so a missing layer returns -1 here instead of becoming
    // a huge index.
    return props < 0 ? -1 : camera->layerCullDistances()[static_cast<std::size_t>(props)];
  }
  // The level whose button carries the selected sprite: 0 custom, 1 low, 2 medium, 3 high.
  std::vector<int> Highlighted() const {
    // Collecting a list instead of stopping at the first match lets a test notice when no button,
    // or more than one, is selected.
    std::vector<int> out;
    const eng::Image* buttons[] = {screen->custom.Get(), screen->low.Get(), screen->med.Get(),
                                   screen->high.Get()};
    for (int i = 0; i < 4; ++i) {
      if (buttons[i]->sprite() == screen->selected) out.push_back(i);
    }
    return out;
  }

  eng::Camera* camera = nullptr;
  eng::LayerCullDistances* culling = nullptr;
  eng::GameObject* panel = nullptr;
  GraphicSettingsUI* screen = nullptr;
};

TEST_F(GraphicSettingsTest, TheSlidersHighlightTheFirstPresetTheyMatchExactlyOrCustom) {
  Open();
  struct Case {
    const char* name;
    Settings sliders;
    int level;
  };
  // Changing one value is enough to lose a preset: 0.86 against medium's 0.85 reads as custom. The
  // 39 frames still match low because the slider at 3.9 counts as three whole tens, the 30 that
  // low asks for.
  const Case cases[] = {
      {"low", GraphicSettingsUI::kLowPreset, 1},
      {"medium", GraphicSettingsUI::kMedPreset, 2},
      {"high", GraphicSettingsUI::kHighPreset, 3},
      {"medium, city density 0.86", {0.75f, 0.75f, 50, 2, 0.86f}, 0},
      {"high, one texture level down", {0.9f, 1, 60, 2, 1.15f}, 0},
      {"low at 39 frames a second still reads 30", {0.55f, 0.5f, 39, 1, 0.5f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSliders(c.sliders);
    Step();
    EXPECT_EQ(screen->highlightedLevel(), c.level);
    EXPECT_EQ(Highlighted(), std::vector<int>{c.level}) << "exactly one button is selected";
  }
}

TEST_F(GraphicSettingsTest, TheHighComparisonIsLoggedWhenTheSlidersMoveNotEveryFrame) {
  Open();
  SetSliders(GraphicSettingsUI::kMedPreset);
  Step();
  // Drops what the move to medium logged, so that the ten still frames are judged alone.
  log().Clear();
  Step(10);
  EXPECT_FALSE(log().Contains("0.75; 0.75; 50; 2; 0.85")) << "a still screen logs nothing";
  screen->cityDensitySlider->SetValue(0.86f);
  // Three frames follow a single move, so logging on each frame would give counts of 3 instead of
  // 1.
  Step(3);
  int current = 0;
  int high = 0;
  for (const eng::LogLine& line : log().Lines()) {
    // Each comparison adds 0 or 1, and the whole line has to match, so this counts exact repeats.
    current += line.text == "0.75; 0.75; 50; 2; 0.86";
    high += line.text == "0.9; 1; 60; 3; 1.15";
  }
  EXPECT_EQ(current, 1);
  EXPECT_EQ(high, 1) << "the sliders first, then the high preset";
}

TEST_F(GraphicSettingsTest, OpeningReadsTheStoredValuesWithTheScreensOwnDefaults) {
  Open();
  EXPECT_EQ(screen->currentSetting, (Settings{0.5f, 0.5f, 30, 1, 0.5f})) << "nothing stored";
  // The screen is closed while the store changes, so the new values can only arrive through the
  // next opening.
  panel->SetActive(false);
  eng::Prefs::SetFloat(world(), "ResScale", 0.75f);
  eng::Prefs::SetInt(world(), "MaxFPS", 57);
  eng::Prefs::SetInt(world(), "TextureQuality", 2);
  Open();
  EXPECT_FLOAT_EQ(screen->resScaleSlider->value(), 0.75f);
  EXPECT_FLOAT_EQ(screen->maxFPSSlider->value(), 5) << "57 / 10 in whole numbers";
  EXPECT_FLOAT_EQ(screen->textureQualitySlider->value(), 2);
}

TEST_F(GraphicSettingsTest, PresetsLoadOntoTheSlidersWithoutStoringAndOtherLevelsOnlyPutBack) {
  Open();
  // Presets are numbered from 0 here, so 2 is high, while the highlighted level for high is 3.
  screen->SelectPreset(2);
  EXPECT_EQ(screen->CollectSliderValue(), GraphicSettingsUI::kHighPreset);
  EXPECT_FALSE(eng::Prefs::HasKey(world(), "ResScale")) << "nothing is stored until applied";
  // Moves one slider off the preset, otherwise the first pass below could not tell putting back
  // from doing nothing.
  screen->renderDistanceSlider->SetValue(0.6f);
  // -1 and 3 are the nearest numbers outside the presets 0 to 2, and 7 is well beyond them.
  for (int level : {-1, 3, 7}) {
    SCOPED_TRACE(level);
    screen->SelectPreset(level);
    EXPECT_EQ(screen->currentSetting, GraphicSettingsUI::kHighPreset);
    EXPECT_EQ(screen->CollectSliderValue(), GraphicSettingsUI::kHighPreset)
        << "the slider moved back";
  }
  screen->SelectPreset(0);
  EXPECT_EQ(screen->CollectSliderValue(), GraphicSettingsUI::kLowPreset);
}

TEST_F(GraphicSettingsTest, TheFrameRateSliderCountsWholeTensAndTextureQualityItsWholePart) {
  Open();
  struct Case {
    float fpsSlider;
    int fps;
  };
  // The fraction is cut off before multiplying by ten: 5.7 becomes 5 and then 50, and 3.99 gives
  // 30, not 40.
  for (const Case c : {Case{5.7f, 50}, Case{6, 60}, Case{3.99f, 30}}) {
    SCOPED_TRACE(c.fpsSlider);
    screen->maxFPSSlider->SetValue(c.fpsSlider);
    EXPECT_EQ(screen->CollectSliderValue().maxFps, c.fps);
  }
  // Whole-number mode is turned off so that the slider can hold 2.9, which shows that the screen
  // cuts the value down to 2 rather than rounding it to 3.
  screen->textureQualitySlider->SetWholeNumbers(false);
  screen->textureQualitySlider->SetValue(2.9f);
  EXPECT_EQ(screen->CollectSliderValue().textureQuality, 2);
}

TEST_F(GraphicSettingsTest, ApplyingStoresTheSlidersAndPutsEachIntoEffectAtOnce) {
  Open();
  struct Case {
    Settings sliders;
    int msaa;
    int mipDrop;
    float cullMultiplier;
    float fogStart;
  };
  // Anti-aliasing goes from 0 to 4 samples between render scales 1.09 and 1.1. The texture drop is
  // 3 minus the quality, so quality 1 drops 2 levels. The distance multiplier is the render
  // distance plus 0.5, and fog starts at 100 times that: 0.75 gives 1.25 and 125.
  const Case cases[] = {
      {{1.09f, 0.5f, 30, 3, 0.5f}, 0, 0, 1.0f, 100},
      {{1.1f, 0.5f, 40, 2, 0.5f}, 4, 1, 1.0f, 100},
      {{0.55f, 0.75f, 50, 1, 0.85f}, 0, 2, 1.25f, 125},
      {{0.9f, 1, 60, 3, 1.15f}, 0, 0, 1.5f, 150},
  };
  eng::RenderScene& scene = world().Service<eng::RenderScene>();
  for (const Case& c : cases) {
    SCOPED_TRACE(GraphicSettingsUI::Describe(c.sliders));
    SetSliders(c.sliders);
    screen->ApplySetting();
    EXPECT_EQ(screen->currentSetting, c.sliders);
    // The fallback of 0 matches no stored value in the table, so a key that was never written
    // fails the check.
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(world(), "ResScale", 0), c.sliders.resScale);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(world(), "RenderDistance", 0), c.sliders.renderDistance);
    EXPECT_EQ(eng::Prefs::GetInt(world(), "MaxFPS", 0), c.sliders.maxFps);
    EXPECT_EQ(eng::Prefs::GetInt(world(), "TextureQuality", 0), c.sliders.textureQuality);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(world(), "CityDensity", 0), c.sliders.cityDensity);
    EXPECT_EQ(eng::Prefs::GetInt(world(), "ManualGraphicSetting", 0), 1);

    EXPECT_FLOAT_EQ(scene.quality().renderScale, c.sliders.resScale);
    EXPECT_EQ(scene.quality().msaaSamples, c.msaa);
    EXPECT_EQ(scene.quality().textureDetailDrop, c.mipDrop);
    EXPECT_EQ(eng::Time::targetFrameRate(world()), c.sliders.maxFps);
    EXPECT_FLOAT_EQ(culling->distanceMultiplier, c.cullMultiplier);
    // No frame is stepped between applying and this check, so ApplySetting itself has to bring the
    // camera's distances up to date.
    EXPECT_FLOAT_EQ(PropsDistance(), 60 * c.cullMultiplier) << "refreshed at once";
    EXPECT_FLOAT_EQ(scene.environment().fogStartDistance, c.fogStart);
    // The fog band stays 150 deep wherever it starts: a start of 125 ends at 275.
    EXPECT_FLOAT_EQ(scene.environment().fogEndDistance, c.fogStart + 150);
  }
  EXPECT_TRUE(screen->confirmPopup->activeSelf()) << "the popup offers the reload";
}

TEST_F(GraphicSettingsTest, TheStoredLevelIsJudgedWithTheScreensDefaults) {
  struct Case {
    const char* name;
    std::optional<Settings> stored;
    int level;
  };
  // The defaults miss low only by the render scale, 0.5 against 0.55. The last row misses high
  // only by the city density, 1 against 1.15.
  const Case cases[] = {
      {"nothing stored reads 0.5, 0.5, 30, 1, 0.5: custom", std::nullopt, 0},
      {"low", GraphicSettingsUI::kLowPreset, 1},
      {"medium", GraphicSettingsUI::kMedPreset, 2},
      {"high", GraphicSettingsUI::kHighPreset, 3},
      {"the start-up's top tier", Settings{0.9f, 1, 60, 3, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's values, so the row without settings really meets an empty store.
    eng::Prefs::DeleteAll(world());
    if (c.stored) StoreGraphicsSettings(world(), *c.stored);
    // Takes only the world, so the level can be judged without opening the panel.
    EXPECT_EQ(GraphicSettingsUI::CheckSettingLevel(world()), c.level);
  }
}

TEST_F(GraphicSettingsTest, TheEntryButtonHidesBelow5501MbAndOtherwiseNamesTheLevel) {
  StoreGraphicsSettings(world(), GraphicSettingsUI::kMedPreset);
  eng::GameObject& settings = Panel("SettingsPanel");
  // The panel starts inactive so that each case's activation below enables the entry afresh, after
  // the memory size has been set.
  settings.SetActive(false);
  eng::GameObject& entry = Child(settings, "Panel/Graphics");
  auto* button = entry.GetComponent<GraphicButton>();
  ASSERT_NE(button, nullptr);
  struct Case {
    int mb;
    bool shown;
  };
  for (const Case c : {Case{5500, false}, Case{5501, true}, Case{0, false}, Case{16000, true}}) {
    SCOPED_TRACE(c.mb);
    eng::Device::OverrideSystemMemoryMb(world(), c.mb);
    // A case with too little memory leaves the entry switched off. It has to be switched on again,
    // or the next case would find it hidden already.
    entry.SetActive(true);
    settings.SetActive(true);
    EXPECT_EQ(entry.activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(button->button->text(), "Graphic Settings: <b>MEDIUM</b>");
    }
    settings.SetActive(false);
  }
  // Removes the override, so the memory size is no longer forced once the cases are done.
  eng::Device::OverrideSystemMemoryMb(world(), std::nullopt);
}

TEST_F(GraphicSettingsTest, TheScalerAppliesTheStoredViewDistanceWhenEnabled) {
  eng::GameObject& holder = camera->gameObject();
  // With the object inactive, adding the scaler doesn't enable it yet. That happens on the
  // activation below, when the stored 0.75 is in place.
  holder.SetActive(false);
  eng::Prefs::SetFloat(world(), "RenderDistance", 0.75f);
  holder.AddComponent<LayerCullingDistanceScaler>();
  holder.SetActive(true);
  EXPECT_FLOAT_EQ(culling->distanceMultiplier, 1.25f);
  EXPECT_FLOAT_EQ(PropsDistance(), 75);
  eng::Prefs::DeleteKey(world(), "RenderDistance");
  // The scaler reads the store on being enabled, so the object is toggled to make it notice the
  // deleted key.
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_FLOAT_EQ(PropsDistance(), 60) << "nothing stored reads 0.5: a multiplier of 1";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class SettingsPanelTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    panel = &Panel("SettingsPanel");
    shell->settingUI = panel;
    menu = &CreateObject("HeroMenu");
    // Inactive by default, so a test closes back into play unless it switches the menu on.
    menu->SetActive(false);
    shell->menuUI = menu;
  }
  eng::GameObject* panel = nullptr;
  eng::GameObject* menu = nullptr;
};

TEST_F(SettingsPanelTest, OpeningPausesAndClosingFromPlayResumesIt) {
  shell->OpenSettings();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(time->pause);
  shell->CloseSettings();  // no ad controller here: the interstitial's continuation runs at once
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(time->pause) << "nothing else would lift it";
}

TEST_F(SettingsPanelTest, ClosingOverTheHeroMenuLeavesTheMenusPause) {
  menu->SetActive(true);
  // Set by hand because the menu here is an empty object with nothing on it to pause the game.
  time->pause = true;  // as the menu holds it
  shell->OpenSettings();
  shell->CloseSettings();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(time->pause);
}

}  // namespace
}  // namespace game::test
