/*
 * Works with two records: currentSetting is written onto the sliders, tempSetting is read back
 * from them every frame. Opening the screen or picking a preset fills currentSetting and pushes it
 * to the sliders, and Update then moves the highlight to whatever they match. Neither the store
 * nor the renderer changes until ApplySetting, which collects the sliders once more, stores the
 * result and applies it.
 */
#include "game/ui/settings/graphic_settings_ui.h"

#include <cmath>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/camera/layer_cull_distances.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/field_codec.h"
#include "engine/render_scene/render_scene.h"
#include "game/foundation/scene/game_config.h"

namespace game {

namespace {

// The whole part of a slider's value; a range set past what an int holds saturates.
int WholePart(float value) {
  const float whole = std::trunc(value);
  // Negated so that NaN, which fails every ordered comparison, also returns here and never reaches
  // the cast.
  if (!(whole > static_cast<float>(std::numeric_limits<int>::min()))) {
    return std::numeric_limits<int>::min();
  }
  // The largest int rounds up to 2147483648 as a float, which an int cannot hold, so equality must
  // saturate too.
  if (whole >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(whole);
}

float ValueOf(const eng::Ref<eng::Slider>& slider, float fallback) {
  const eng::Slider* s = slider.Get();
  return s ? s->value() : fallback;
}

void Put(const eng::Ref<eng::Slider>& slider, float value) {
  if (eng::Slider* s = slider.Get()) s->SetValue(value);
}

}  // namespace

// A render distance of 0.5 gives a multiplier of 1, and 1.0 gives 1.5.
float CullingMultiplierFor(float renderDistance) { return renderDistance + 0.5f; }

void ApplyGraphicsAtOnce(eng::World& world, const GraphicsSettings& settings) {
  eng::RenderScene& scene = world.Service<eng::RenderScene>();
  // The current quality is read first and written back whole, so the fields not set here keep
  // their values.
  eng::RenderQuality quality = scene.quality();
  quality.renderScale = settings.resScale;
  quality.msaaSamples = MsaaSamplesFor(settings.resScale);
  quality.textureDetailDrop = MipmapLimitFor(settings.textureQuality);
  scene.SetQuality(quality);
  eng::Time::SetTargetFrameRate(world, settings.maxFps);
  if (eng::Camera* camera = eng::Camera::main(world)) {
    // Without a main camera or this component only the draw distances are skipped; the fog below
    // is still set.
    if (auto* culling = camera->gameObject().GetComponent<eng::LayerCullDistances>()) {
      culling->distanceMultiplier = CullingMultiplierFor(settings.renderDistance);
      culling->Refresh();
    }
  }
  const FogRange fog = FogForRenderDistance(settings.renderDistance);
  scene.environment().fogStartDistance = fog.start;
  scene.environment().fogEndDistance = fog.end;
}

std::string GraphicSettingsUI::Describe(const Settings& s) {
  std::string out;
  eng::codec::WriteFloat(s.resScale, out);
  out += "; ";
  eng::codec::WriteFloat(s.renderDistance, out);
  out += "; " + std::to_string(s.maxFps) + "; " + std::to_string(s.textureQuality) + "; ";
  eng::codec::WriteFloat(s.cityDensity, out);
  return out;
}

bool GraphicSettingsUI::CompareSettings(const Settings& current, const Settings& other, bool log) {
  if (log) {
    eng::Log::Info(Describe(current));
    eng::Log::Info(Describe(other));
  }
  return current == other;
}

void GraphicSettingsUI::OnEnable() {
  currentSetting = ReadGraphicsSettings(world(), kDefaultResScale);
  UpdateSliderValue();
}

void GraphicSettingsUI::Update() {
  tempSetting = CollectSliderValue();
  // Logged when the sliders move, not every frame: the log would otherwise fill while the screen
  // is open.
  const bool log = loggedHigh_ != tempSetting;
  // loggedHigh_ starts empty, so the first frame logs as well.
  if (log) loggedHigh_ = tempSetting;
  int level = 0;
  if (CompareSettings(tempSetting, highPreset, log)) {
    level = 3;
  } else if (CompareSettings(tempSetting, medPreset, false)) {
    level = 2;
  } else if (CompareSettings(tempSetting, lowPreset, false)) {
    level = 1;
  }
  Highlight(level);
}

void GraphicSettingsUI::Highlight(int level) {
  highlighted_ = level;
  // Indexed by level, so the order must stay custom, low, medium, high: level 3 picks high.
  const eng::Ref<eng::Image>* buttons[] = {&custom, &low, &med, &high};
  for (int i = 0; i < 4; ++i) {
    eng::Image* image = buttons[i]->Get();
    const std::string& sprite = i == level ? selected : unselected;
    // This runs every frame, so the sprite is set only when it differs.
    if (image && image->sprite() != sprite) image->SetSprite(sprite);
  }
}

// Counts from 0 for low, while Highlight and CheckSettingLevel count from 1: 2 means high here and
// medium there.
void GraphicSettingsUI::SelectPreset(int level) {
  if (level == 0) currentSetting = lowPreset;
  if (level == 1) currentSetting = medPreset;
  if (level == 2) currentSetting = highPreset;
  UpdateSliderValue();
}

GraphicSettingsUI::Settings GraphicSettingsUI::CollectSliderValue() const {
  // A field whose slider is not set keeps the value tempSetting already holds.
  Settings s = tempSetting;
  s.resScale = ValueOf(resScaleSlider, s.resScale);
  s.renderDistance = ValueOf(renderDistanceSlider, s.renderDistance);
  if (maxFPSSlider.Get()) {
    // The fraction goes before the multiplication, so a slider at 5.9 means 50 frames a second,
    // not 59.
    const int tens = WholePart(maxFPSSlider.Get()->value());
    // Saturating: a slider range far past any frame rate must not overflow.
    s.maxFps = tens > std::numeric_limits<int>::max() / 10   ? std::numeric_limits<int>::max()
               : tens < std::numeric_limits<int>::min() / 10 ? std::numeric_limits<int>::min()
                                                             : tens * 10;
  }
  if (textureQualitySlider.Get()) s.textureQuality = WholePart(textureQualitySlider.Get()->value());
  s.cityDensity = ValueOf(cityDensitySlider, s.cityDensity);
  return s;
}

void GraphicSettingsUI::UpdateSliderValue() {
  Put(resScaleSlider, currentSetting.resScale);
  Put(renderDistanceSlider, currentSetting.renderDistance);
  // The inverse of the reading in CollectSliderValue, in whole tens: 50 becomes 5, while a stored
  // 75 becomes 7 and reads back as 70.
  Put(maxFPSSlider, static_cast<float>(currentSetting.maxFps / 10));
  Put(textureQualitySlider, static_cast<float>(currentSetting.textureQuality));
  Put(cityDensitySlider, currentSetting.cityDensity);
}

void GraphicSettingsUI::ApplySetting() {
  // Read afresh from the sliders, so a preset picked since the last Update is included.
  currentSetting = CollectSliderValue();
  StoreGraphicsSettings(world(), currentSetting);
  ApplyGraphicsAtOnce(world(), currentSetting);
  if (eng::GameObject* popup = confirmPopup.Get()) popup->SetActive(true);
}

void GraphicSettingsUI::Restart() { world().LoadScene(1); }

// Judges the stored values, so slider moves not yet applied do not count. Being static, it
// compares with the constant presets, not the instance's. The fallback render scale of 0.5 equals
// none of theirs (0.55, 0.75, 0.9), so it yields 0.
int GraphicSettingsUI::CheckSettingLevel(const eng::World& world) {
  const Settings stored = ReadGraphicsSettings(world, kDefaultResScale);
  if (CompareSettings(stored, kHighPreset, true)) return 3;
  if (CompareSettings(stored, kMedPreset, false)) return 2;
  if (CompareSettings(stored, kLowPreset, false)) return 1;
  return 0;
}

}  // namespace game

SF_REGISTER(game::GraphicSettingsUI, "Game.GraphicSettingsUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::GraphicSettingsUI, eng::Component,
              eng::op("SelectPreset", &game::GraphicSettingsUI::SelectPreset),
              eng::op("ApplySetting", &game::GraphicSettingsUI::ApplySetting),
              eng::op("Restart", &game::GraphicSettingsUI::Restart))
