/*
 * Runs the life of a web line: Start validates and sizes the buffer once, Launch resets the state
 * for every shot, and LateUpdate moves both ends and rebuilds the wave. Subclasses give the target
 * and the speed of reach, and hook in through Started and Drawing.
 */
#include "game/player/web/web_line.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/player/web/web_wave.h"

namespace game {

void WebLine::Start() {
  lr = GetComponent<eng::LineRenderer>();
  if (!lr) {
    eng::Log::Error(gameObject().name() + ": web line has no line renderer");
    SetEnabled(false);
    return;
  }
  if (quality < 1 || quality > kMaxQuality) {
    eng::Log::Error(gameObject().name() + ": web line quality " + std::to_string(quality) +
                    " is outside 1.." + std::to_string(kMaxQuality) + "; the line is not drawn");
    SetEnabled(false);
    return;
  }
  points_.assign(static_cast<std::size_t>(quality) + 1, eng::Vec3{});
  // From here on OnEnable may launch; before this the renderer and buffer are not ready.
  ready_ = true;
  Launch();
}

// A kept line switched on again: it has started before, so Start will not run for it.
void WebLine::OnEnable() {
  if (ready_) Launch();
}

void WebLine::Launch() {
  eng::LineRenderer* line = lr.Get();
  if (!line) return;
  spring = Spring{};
  origin = webShooterTransform;
  const eng::Vec3 hand = origin ? origin->position() : transform().position();
  currentGrapplePosition = hand;
  actualOrigin = hand;
  released = false;
  timer = 0;
  // The empty line tells LateUpdate to kick the spring anew for this shot.
  if (line->positionCount() > 0) line->SetPositionCount(0);
  Started();
}

void WebLine::LateUpdate() {
  eng::LineRenderer* line = lr.Get();
  if (!ready_ || !line) return;
  const float dt = eng::Time::deltaTime(world());
  timer += dt;
  // With the default 0.04 at 60 frames a second, the third frame (0.05) lets go of the hand.
  if (timer > maxTimer) released = true;
  if (line->positionCount() == 0) {
    spring.SetVelocity(velocity);
    line->SetPositionCount(quality + 1);
  }
  Drawing();
  spring.SetStrength(strength);
  spring.SetDamper(damper);
  spring.Update(dt);

  const eng::Vec3 target = TargetPosition();
  // A hand gone with its model (a skin change) leaves the line where it last was.
  if (!released && origin) actualOrigin = origin->position();
  const eng::Vec3 start = actualOrigin;
  eng::Vec3 up;
  eng::Vec3 right;
  // The axes use the final target, since the travelling end starts at the hand and gives no
  // direction yet.
  WaveAxes(start, target, up, right);
  currentGrapplePosition = eng::Vec3::LerpUnclamped(currentGrapplePosition, target,
                                                    eng::Mathf::Clamp01(dt * ReachRate()));
  BuildWavePoints(points_, start, currentGrapplePosition, up, right,
                  {waveCount, waveHeight, spring.Value(), &affectCurve});
  line->SetPositions(points_);
}

}  // namespace game

SF_REGISTER(game::WebLine, "Game.WebLine", SF_BASES(eng::Component));
