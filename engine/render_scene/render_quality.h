#pragma once
// The graphics quality the renderer applies, as the game's graphics settings set it. The frame
// rate cap is not here: it is the engine's target frame rate (Time::SetTargetFrameRate).
#include <string>

namespace eng {

struct RenderQuality {
  static constexpr float kMinRenderScale = 0.25f;
  static constexpr float kMaxRenderScale = 2.0f;
  static constexpr int kMaxTextureDetailDrop = 4;

  // The scene is drawn at the window size times this, then stretched to the window.
  float renderScale = 1;
  // Multisample anti-aliasing of the scene: 0 (off) or 4.
  int msaaSamples = 0;
  // Mipmap levels dropped from the generated textures (blob shadows): each halves their size.
  int textureDetailDrop = 0;

  friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

// The settings with every value brought into its range; what was out of range is described in
// problems (left empty when all were fine). A non-finite scale takes the default.
RenderQuality SanitizedQuality(const RenderQuality& quality, std::string& problems);

}  // namespace eng
