/*
 * A coroutine takes the rate from a single frame's unscaled time, and Update rewrites the label
 * from the last sample.
 */
#include "game/ui/fps.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

void FPS::Start() { StartRoutine(Sample()); }

eng::Routine FPS::Sample() {
  for (;;) {
    const float dt = eng::Time::unscaledDeltaTime(world());
    // A zero frame time keeps the previous rate instead of dividing by zero; 0.02 s gives 50.
    if (dt > 0) count = 1 / dt;
    co_await eng::Seconds{kSampleSeconds};
  }
}

void FPS::Update() {
  eng::Text* label = fps.Get();
  if (!label) return;
  text_.assign("Current FPS: ");
  text_.append(std::to_string(static_cast<long long>(std::lround(count))));
  label->SetText(text_);
}

}  // namespace game

SF_REGISTER(game::FPS, "Game.FPS", SF_BASES(eng::Component));
