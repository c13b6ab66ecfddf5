/*
 * Draws the swing rope by rebuilding its points late in each frame. Start checks the setup and
 * empties the line; LateUpdate, while the swing holds an attach point, moves the far end toward
 * it, advances the spring and lays a sine wave along the rope, scaled by the spring and the curve.
 */
#include "game/player/web/grappling_rope.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "game/player/web/web_line.h"

namespace game {

const ISwingRopeSource* GrapplingRope::Source() const { return swingState.Get(); }

void GrapplingRope::Start() {
  lr = GetComponent<eng::LineRenderer>();
  if (!lr) {
    eng::Log::Error(gameObject().name() + ": rope has no line renderer");
    SetEnabled(false);
    return;
  }
  // The quality divides the point index and sizes the buffer, so zero or a huge value must not get
  // through.
  if (quality < 1 || quality > WebLine::kMaxQuality) {
    eng::Log::Error(gameObject().name() + ": rope quality " + std::to_string(quality) +
                    " is outside 1.." + std::to_string(WebLine::kMaxQuality) +
                    "; the rope is not drawn");
    SetEnabled(false);
    return;
  }
  spring = Spring{};
  const ISwingRopeSource* swing = Source();
  currentGrapplePosition = swing ? swing->RopeHandPosition() : transform().position();
  if (lr->positionCount() > 0) lr->SetPositionCount(0);
  points_.assign(static_cast<std::size_t>(quality) + 1, eng::Vec3{});
  ready_ = true;
}

void GrapplingRope::LateUpdate() {
  const ISwingRopeSource* swing = Source();
  eng::LineRenderer* line = lr.Get();
  if (!ready_ || !line || !swing || !swing->HasAttachPoint()) return;
  const float dt = eng::Time::deltaTime(world());
  // An empty line marks the first drawn frame, the moment the spring gets its kick.
  if (line->positionCount() == 0) {
    spring.SetVelocity(velocity);
    line->SetPositionCount(quality + 1);
  }
  spring.SetStrength(strength);
  spring.SetDamper(damper);
  spring.Update(dt);

  const eng::Vec3 target = swing->AttachPoint();
  const eng::Vec3 start = swing->RopeHandPosition();
  // Only the height of this vector is used below: 1 for a level rope, 0.5 for one rising at 60
  // degrees, near 0 for a vertical one, which therefore hardly waves.
  const eng::Vec3 up = eng::Quat::LookRotation((target - start).Normalized()) * eng::Vec3::up;
  currentGrapplePosition = eng::Vec3::LerpUnclamped(currentGrapplePosition, target,
                                                    eng::Mathf::Clamp01(dt * kReachRate));
  eng::Random& random = world().random();
  const float segments = static_cast<float>(quality);
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const float t = static_cast<float>(i) / segments;
    // At t = 0 the sine is 0, which pins the first point to the hand.
    const float h = up.y * waveHeight * std::sin(t * waveCount * eng::Mathf::PI) * spring.Value() *
                    affectCurve.Evaluate(t);
    const float s = random.Range(0, 2) == 0 ? h : -h;
    points_[i] =
        start + (currentGrapplePosition - start) * eng::Mathf::Clamp01(t) + eng::Vec3{s, h, s};
  }
  line->SetPositions(points_);
}

}  // namespace game

SF_REGISTER(game::GrapplingRope, "Game.GrapplingRope", SF_BASES(eng::Component));
