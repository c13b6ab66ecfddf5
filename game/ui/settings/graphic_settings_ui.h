#pragma once
// The graphics settings screen: five sliders (render scale, render distance, frame-rate cap in
// tens, texture quality, city density) and three presets. Each frame the level button that the
// sliders match is highlighted (custom when none does). Apply stores the sliders under the keys
// the start-up reads and puts them into effect at once: render scale, anti-aliasing, frame-rate
// cap, texture detail, the main camera's per-layer draw distances and the fog. City density
// takes effect when the game scene loads again, which the confirmation popup offers.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/foundation/loading/graphics_startup.h"

namespace game {

class GraphicSettingsUI : public eng::Component {
  SF_TYPE(GraphicSettingsUI)

  using Settings = GraphicsSettings;

  // The read defaults of this screen; the start-up reads "ResScale" as 1 instead.
  static constexpr float kDefaultResScale = 0.5f;
  static constexpr Settings kLowPreset{0.55f, 0.5f, 30, 1, 0.5f};
  static constexpr Settings kMedPreset{0.75f, 0.75f, 50, 2, 0.85f};
  static constexpr Settings kHighPreset{0.9f, 1.0f, 60, 3, 1.15f};

  eng::Ref<eng::Slider> resScaleSlider;
  eng::Ref<eng::Slider> renderDistanceSlider;
  eng::Ref<eng::Slider> maxFPSSlider;  // in tens of frames a second
  eng::Ref<eng::Slider> textureQualitySlider;
  eng::Ref<eng::Slider> cityDensitySlider;
  eng::Ref<eng::GameObject> confirmPopup;
  std::string unselected;  // sprites of the level buttons
  std::string selected;
  eng::Ref<eng::Image> custom;
  eng::Ref<eng::Image> low;
  eng::Ref<eng::Image> med;
  eng::Ref<eng::Image> high;

  Settings lowPreset = kLowPreset;
  Settings medPreset = kMedPreset;
  Settings highPreset = kHighPreset;
  Settings currentSetting{0.75f, 0.75f, 50, 2, 0.5f};
  Settings tempSetting{0.75f, 0.75f, 50, 2, 0.5f};

  template <class V>
  void Fields(V& v) {
    v("resScaleSlider", resScaleSlider);
    v("renderDistanceSlider", renderDistanceSlider);
    v("maxFPSSlider", maxFPSSlider);
    v("textureQualitySlider", textureQualitySlider);
    v("cityDensitySlider", cityDensitySlider);
    v("confirmPopup", confirmPopup);
    v("unselected", unselected);
    v("selected", selected);
    v("custom", custom);
    v("low", low);
    v("med", med);
    v("high", high);
  }

  void OnEnable() override;
  void Update() override;

  // 0 low, 1 medium, 2 high onto currentSetting and the sliders; any other level only puts
  // currentSetting back on the sliders. Nothing is stored.
  void SelectPreset(int level);
  void ApplySetting();
  // Loads the game scene again, which is when city density takes effect.
  void Restart();
  // From the stored values: 3 high, 2 medium, 1 low, 0 custom.
  static int CheckSettingLevel(const eng::World& world);
  // Field by field, exactly; with log, both records go to the log, current first.
  static bool CompareSettings(const Settings& current, const Settings& other, bool log);
  Settings CollectSliderValue() const;
  void UpdateSliderValue();

  // "0.75; 0.75; 50; 2; 0.85": the record as the log shows it.
  static std::string Describe(const Settings& settings);
  // The level the sliders matched last frame (as CheckSettingLevel counts).
  int highlightedLevel() const { return highlighted_; }

 private:
  void Highlight(int level);

  int highlighted_ = 0;
  // The sliders when the high comparison was last logged: it is logged again only when they move.
  std::optional<Settings> loggedHigh_;
};

// Puts graphics settings into effect in world at once, as the settings screen
// applies them: the scene drawn at resScale of the window, 4-sample anti-aliasing from a
// resScale of 1.1, the target frame rate, the texture detail dropped by |textureQuality - 3|
// levels, the main camera's per-layer draw distances times renderDistance + 0.5 and fog from
// (renderDistance + 0.5) x 100 m to 150 m beyond. Headless runs record the same values.
void ApplyGraphicsAtOnce(eng::World& world, const GraphicsSettings& settings);

// What the main camera's per-layer culling is scaled by for a render distance.
float CullingMultiplierFor(float renderDistance);

}  // namespace game
