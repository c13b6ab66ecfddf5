/*
 * Looks a trigger name up in the pose list and tweens the object's rotation and scale to the
 * match.
 */
#include "game/ui/menu/trigger_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/tween/tween.h"

namespace game {

void TriggerMotion::SetTrigger(const std::string& trigger) {
  lastTrigger_ = trigger;
  for (const TriggerPose& pose : poses) {
    if (pose.trigger != trigger) continue;
    // Tweens left from an earlier trigger would otherwise keep pulling this transform toward the
    // old pose.
    eng::Tween::KillAll(transform());
    eng::Tween::LocalRotate(transform(), pose.localEuler, pose.seconds).SetRealTime();
    eng::Tween::Scale(transform(), pose.localScale, pose.seconds).SetRealTime();
    // The first pose with the name wins.
    return;
  }
}

}  // namespace game

SF_REGISTER(game::TriggerMotion, "Game.TriggerMotion", SF_BASES(eng::Component));
SF_OPERATIONS(game::TriggerMotion, eng::Component,
              eng::op("SetTrigger", &game::TriggerMotion::SetTrigger))
