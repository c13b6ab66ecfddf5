#include "game/foundation/effects/ruvo_skitter_fill.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render_scene/shader_floats.h"

namespace game {

void RuvoSkitterFill::OnEnable() {
  if (!skinRenderer) {
    skinRenderer =
        eng::InterfaceRef<eng::IShaderFloatsRenderer>::Of(eng::FindRenderer(gameObject()));
  }
  currentValue_ = minValue;
}

void RuvoSkitterFill::Update() {
  const float step = std::clamp(speed * eng::Time::unscaledDeltaTime(world()), 0.0f, 1.0f);
  currentValue_ += (maxValue - currentValue_) * step;
  // Without a renderer there is nothing to fill; the value still runs, as the effect's own state.
  if (eng::IShaderFloatsRenderer* renderer = skinRenderer.Get()) {
    renderer->shaderFloats().Set(eng::kFillHeightProperty, currentValue_);
  }
}

}  // namespace game

SF_REGISTER(game::RuvoSkitterFill, "Game.RuvoSkitterFill", SF_BASES(eng::Component));
