#include "game/foundation/loading/graphics_startup.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render_scene/render_scene.h"

namespace game {
using eng::Prefs;

GraphicsSettings ReadGraphicsSettings(float resScaleDefault) {
  GraphicsSettings s;
  s.resScale = Prefs::GetFloat("ResScale", resScaleDefault);
  s.renderDistance = Prefs::GetFloat("RenderDistance", 0.5f);
  s.maxFps = Prefs::GetInt("MaxFPS", 30);
  s.textureQuality = Prefs::GetInt("TextureQuality", 1);
  s.cityDensity = Prefs::GetFloat("CityDensity", 0.5f);
  return s;
}

void StoreGraphicsSettings(const GraphicsSettings& s) {
  Prefs::SetFloat("ResScale", s.resScale);
  Prefs::SetFloat("RenderDistance", s.renderDistance);
  Prefs::SetInt("MaxFPS", s.maxFps);
  Prefs::SetInt("TextureQuality", s.textureQuality);
  Prefs::SetFloat("CityDensity", s.cityDensity);
  Prefs::SetInt("ManualGraphicSetting", 1);
  Prefs::Save();
}

QualityTier TierForMemory(int mb) {
  if (mb <= 3500) return {0, 0.5f, std::nullopt};
  if (mb <= 4500) return {1, 0.65f, GraphicsSettings{0.55f, 0.5f, 40, 2, 0.5f}};
  if (mb <= 6500) return {2, 0.75f, GraphicsSettings{0.75f, 0.7f, 50, 3, 0.7f}};
  return {3, 0.85f, GraphicsSettings{0.9f, 1.0f, 60, 3, 1.0f}};
}

int MsaaSamplesFor(float resScale) { return resScale >= 1.1f ? 4 : 0; }

int MipmapLimitFor(int textureQuality) {
  // Widened first: the distance from 3 of an extreme stored value does not fit an int.
  const long long limit = std::llabs(static_cast<long long>(textureQuality) - 3);
  return limit > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(limit);
}

GraphicsSettings ApplyStartupGraphics(eng::World& world) {
  GraphicsSettings settings = ReadGraphicsSettings(1);
  eng::RenderScene& scene = world.Service<eng::RenderScene>();
  eng::RenderQuality quality = scene.quality();
  if (Prefs::GetInt("ManualGraphicSetting", 0) == 0) {
    const QualityTier tier = TierForMemory(eng::Device::SystemMemoryMb());
    // The window keeps its size; the scene is drawn at the tier's share of it instead.
    quality.renderScale = tier.screenFactor;
    eng::Log::Info(std::to_string(tier.digit));
    if (tier.settings) settings = *tier.settings;
  } else {
    // A later start draws at the stored scale, as the settings screen applied it; the window
    // itself keeps its size.
    quality.renderScale = settings.resScale;
  }
  quality.msaaSamples = MsaaSamplesFor(settings.resScale);
  quality.textureDetailDrop = MipmapLimitFor(settings.textureQuality);
  scene.SetQuality(quality);
  eng::Time::SetTargetFrameRate(world, settings.maxFps);
  StoreGraphicsSettings(settings);
  return settings;
}

}  // namespace game
