/*
 * Keeps its own running position and moves it toward the target each frame, then writes it to the
 * transform, so movement inherited from a parent is overwritten. Awake records the target and the
 * local offset that OnEnable's reset and every later step rely on. The step is taken in Update or
 * LateUpdate according to updateType, never in both.
 */
#include "game/foundation/graphics/smooth_graphic.h"

#include "engine/core/time.h"
#include "engine/data/enum_registry.h"
#include "engine/math/mat4.h"
#include "engine/math/mathf.h"

namespace game {

void SmoothGraphic::Awake() {
  if (!target.Get()) target = transform().parent();
  currentPosition = transform().position();
  localPositionOffset = transform().localPosition();
}

void SmoothGraphic::OnEnable() { ResetCurrentPosition(); }

eng::Vec3 SmoothGraphic::WorldOffset() const {
  return transform().localToWorldMatrix().MultiplyVector(localPositionOffset);
}

void SmoothGraphic::ResetCurrentPosition() {
  if (const eng::Transform* t = target.Get()) currentPosition = t->position() + WorldOffset();
}

void SmoothGraphic::Update() {
  // A root object (no parent and no target) has nothing to follow.
  const eng::Transform* t = target.Get();
  if (!t) return;
  if (!enableSmooth) {
    // Tracking the target here lets smoothing, if switched on later, start from the current place,
    // with no leftover damping velocity.
    currentPosition = t->position();
    transform().SetPosition(currentPosition);
    refVelocity = eng::Vec3::zero;
    return;
  }
  if (updateType == UpdateType::Frame) SmoothUpdate();
}

void SmoothGraphic::LateUpdate() {
  if (enableSmooth && updateType == UpdateType::LateFrame && target.Get()) SmoothUpdate();
}

void SmoothGraphic::SmoothUpdate() {
  const eng::Transform* t = target.Get();
  if (!t) return;
  currentPosition = Smooth(currentPosition, t->position(), lerpSpeed);
  transform().SetPosition(currentPosition);
}

eng::Vec3 SmoothGraphic::Smooth(const eng::Vec3& start, eng::Vec3 targetPosition,
                                float smoothTime) {
  const eng::Vec3 offset = WorldOffset();
  // Aims as far past the target as the model now lags behind it: with no offset, a start of 8 and
  // a target of 10 aim at 12.
  if (extrapolatePosition) targetPosition = targetPosition + (targetPosition - (start - offset));
  targetPosition = targetPosition + offset;
  const float dt = eng::Time::deltaTime(world());
  switch (smoothType) {
    case SmoothType::Lerp: {
      // At speed 20 a 0.02 s frame covers 0.4 of the gap. From 0.05 s on the clamp holds it at 1,
      // so a long frame lands on the aim point and not beyond it.
      const float t = eng::Mathf::Clamp01(dt * smoothTime);
      return start + (targetPosition - start) * t;
    }
    case SmoothType::SmoothDamp:
      // refVelocity carries the damping speed from one call to the next, so it must persist
      // between frames.
      return eng::Vec3::SmoothDamp(start, targetPosition, refVelocity, smoothDampTime,
                                   eng::Mathf::Infinity, dt);
  }
  return eng::Vec3::zero;
}

}  // namespace game

SF_REGISTER_ENUM(game::SmoothGraphic::UpdateType, "Game.SmoothGraphic.UpdateType", Frame,
                 LateFrame);
SF_REGISTER_ENUM(game::SmoothGraphic::SmoothType, "Game.SmoothGraphic.SmoothType", Lerp,
                 SmoothDamp);
SF_REGISTER(game::SmoothGraphic, "Game.SmoothGraphic", SF_BASES(eng::Component));
