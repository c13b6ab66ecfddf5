#include "game/ui/gadgets/gadget_holo_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void GadgetHoloEffect::OnEnable() {
  if (!gadgetRenderer) {
    gadgetRenderer =
        eng::InterfaceRef<eng::IShaderFloatsRenderer>::Of(eng::FindRenderer(gameObject()));
  }
  StartRoutine(Reveal());
}

void GadgetHoloEffect::SetValue(float value) {
  if (eng::IShaderFloatsRenderer* renderer = gadgetRenderer.Get())
    renderer->shaderFloats().Set(eng::kFillHeightProperty, value);
}

eng::Routine GadgetHoloEffect::Reveal() {
  const float step = eng::Time::fixedDeltaTime(world()) * speed;
  float value = 0;
  // A step that does not climb would never get there: the model shows whole at once.
  while (step > 0 && value < maxValue) {
    SetValue(value);
    value += step;
    co_await eng::RealSeconds{step};
  }
  SetValue(maxValue);
}

}  // namespace game

SF_REGISTER(game::GadgetHoloEffect, "Game.GadgetHoloEffect", SF_BASES(eng::Component));
