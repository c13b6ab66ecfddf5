#pragma once
// The graphics start-up: on the first start a quality tier chosen by device memory, on every
// start the stored settings applied and written back.
#include <optional>

namespace eng {
class World;
}

namespace game {

struct GraphicsSettings {
  float resScale = 1;
  float renderDistance = 0.5f;
  int maxFps = 30;
  int textureQuality = 1;
  float cityDensity = 0.5f;

  friend bool operator==(const GraphicsSettings&, const GraphicsSettings&) = default;
};

struct QualityTier {
  int digit = 0;                             // written to the log when the tier is taken
  float screenFactor = 1;                    // of the current resolution
  std::optional<GraphicsSettings> settings;  // none: the values read are kept
};

QualityTier TierForMemory(int systemMemoryMb);

// The five graphics keys; "ResScale" reads as resScaleDefault when absent (the start-up and the
// settings screen read it with different defaults), the others as the defaults above.
GraphicsSettings ReadGraphicsSettings(const eng::World& world, float resScaleDefault);
// Writes the five keys and "ManualGraphicSetting" = 1, and saves the store.
void StoreGraphicsSettings(eng::World& world, const GraphicsSettings& settings);

// Anti-aliasing samples and dropped texture mip levels for the settings.
int MsaaSamplesFor(float resScale);
int MipmapLimitFor(int textureQuality);

// Reads the graphics keys, picks a tier while "ManualGraphicSetting" is 0, applies what the
// engine has a counterpart for (frame rate, render scale, anti-aliasing, texture detail), stores
// the five settings with "ManualGraphicSetting" = 1 and saves the store. Returns what it stored.
GraphicsSettings ApplyStartupGraphics(eng::World& world);

}  // namespace game
