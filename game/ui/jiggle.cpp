/*
 * Runs two independent scale loops. The first has no routine: each tween's completion starts the
 * opposite one, so the chain lasts until OnDisable kills it. The second is a routine that starts a
 * tween and then waits out its length.
 */
#include "game/ui/jiggle.h"

#include "engine/core/named_ops.h"
#include "engine/core/transform.h"

namespace game {

void Jiggle::OnEnable() {
  // Switching off can stop a tween halfway, so each showing starts again from normal size.
  transform().SetLocalScale(eng::Vec3::one);
  Shrink();
}

void Jiggle::OnDisable() {
  // Either tween may be the running one, so both are killed.
  shrink.Kill();
  expand.Kill();
}

void Jiggle::Shrink() {
  shrink = eng::Tween::Scale(transform(), 1 - deltaSize, time)
               .SetEase(eng::Ease::Linear)
               .OnComplete([this] { Expand(); });
}

void Jiggle::Expand() {
  expand = eng::Tween::Scale(transform(), 1 + deltaSize, time)
               .SetEase(eng::Ease::Linear)
               .OnComplete([this] { Shrink(); });
}

namespace UIEffectUtils {

void Jiggle::OnEnable() { StartRoutine(Breathe()); }

void Jiggle::OnDisable() { pulse_.Kill(); }

eng::Routine Jiggle::Breathe() {
  co_await eng::RealSeconds{delay};
  co_await eng::RealSeconds{kFirstWait};
  // Waits and tweens both use real time, which keeps them in step. With a delay of 0.25, growth
  // starts at 0.75 s, peaks at 1.25 s and is back at 1.75 s.
  for (;;) {
    pulse_ = eng::Tween::Scale(transform(), kGrownScale, kHalfSeconds)
                 .SetEase(eng::Ease::OutQuad)
                 .SetRealTime();
    co_await eng::RealSeconds{kHalfSeconds};
    pulse_ = eng::Tween::Scale(transform(), 1.0f, kHalfSeconds)
                 .SetEase(eng::Ease::OutQuad)
                 .SetRealTime();
    co_await eng::RealSeconds{kHalfSeconds};
  }
}

}  // namespace UIEffectUtils
}  // namespace game

SF_REGISTER(game::Jiggle, "Game.Jiggle", SF_BASES(eng::Component));
SF_OPERATIONS(game::Jiggle, eng::Component, eng::op("Shrink", &game::Jiggle::Shrink),
              eng::op("Expand", &game::Jiggle::Expand))
SF_REGISTER(game::UIEffectUtils::Jiggle, "Game.UIEffectUtils.Jiggle", SF_BASES(eng::Component));
