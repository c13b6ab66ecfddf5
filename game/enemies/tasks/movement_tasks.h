#pragma once
// How an enemy's graph moves it about its target: strafing around it, chasing it over the
// navigation mesh to a striking distance, or waiting while other components carry it there.
// Graphs place them as "EnemyTasks.Straffing", "EnemyTasks.ChaseTarget" and
// "EnemyTasks.ChaseTargetAstar".
#include <cstdint>

#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/core/transform.h"
#include "engine/data/enum_registry.h"
#include "engine/math/random.h"
#include "engine/nav/path_agent.h"
#include "game/enemies/enemy_base.h"

namespace game::tasks {

// Steps sideways or backwards for a while, always facing the target.
class Straffing : public eng::bt::ActionOn<eng::Component> {
 public:
  enum class Direction : std::uint8_t { Left = 0, Right = 1, Back = 2 };

  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  float straffingSpeed = 0;  // metres per second
  Direction direction = Direction::Left;
  float duration = 0;
  bool canBeTarget = true;
  eng::bt::ClipSet strafeLeftAnim, strafeRightAnim, strafeBackAnim;
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r("straffingSpeed", straffingSpeed);
    r("direction", direction);
    r("duration", duration);
    r("canBeTarget", canBeTarget);
    r.Required("strafeLeftAnim", strafeLeftAnim);
    r.Required("strafeRightAnim", strafeRightAnim);
    r.Required("strafeBackAnim", strafeBackAnim);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;
};

// What both chases share: the run mixer driven by the body's speed and the striking distance,
// fixed or drawn afresh at each start.
struct ChaseSettings {
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::Param<bool> dodged;
  eng::LinearMixerTransition runAnimation;
  float chaseSpeed = 0;
  float distance = 0;
  bool randomDistance = false;
  float minDistance = 0;
  float maxDistance = 0;
  bool stopWhenPlayerDodge = false;

  template <class R>
  void Read(R& r) {
    r("animancer", animancer);
    r("dodged", dodged);
    r.Required("runAnimation", runAnimation);
    r("chaseSpeed", chaseSpeed);
    r("distance", distance);
    r("randomDistance", randomDistance);
    r("minDistance", minDistance);
    r("maxDistance", maxDistance);
    r("stopWhenPlayerDodge", stopWhenPlayerDodge);
  }
  float Draw(eng::Random& random) const {
    return randomDistance ? random.Range(minDistance, maxDistance) : distance;
  }
  bool StopsForDodge() const { return stopWhenPlayerDodge && dodged.Get(); }
};

// Runs after the target over the path-finding agent until it is within the striking distance of
// the target's pivot point (the agent is left stopped), the target dodges (when asked), or the
// path ends. A chase without a target fails.
class ChaseTarget : public eng::bt::ActionOn<eng::PathAgent> {
 public:
  static constexpr float kMixerRate = 10;  // of the way to the body's speed, per second

  eng::bt::Param<eng::Ref<Damageble>> target;
  ChaseSettings chase;
  template <class R>
  void Params(R& r) {
    r("target", target);
    chase.Read(r);
  }
  float actualDistance() const { return actualDistance_; }
  const eng::LinearMixerState& mixer() const { return mixer_; }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;

 private:
  eng::LinearMixerState mixer_;
  float actualDistance_ = 0;
};

// The chase of an object that other components move: it only plays the run and waits for the
// striking distance (or a dodge). A chase without a target fails.
class ChaseTargetAstar : public eng::bt::ActionOn<eng::Component> {
 public:
  eng::bt::Param<eng::Ref<eng::Transform>> targetTransform;
  ChaseSettings chase;
  template <class R>
  void Params(R& r) {
    r("targetTransform", targetTransform);
    chase.Read(r);
  }
  float actualDistance() const { return actualDistance_; }

 protected:
  void OnExecute() override;
  void OnUpdate() override;

 private:
  float actualDistance_ = 0;
};

}  // namespace game::tasks
