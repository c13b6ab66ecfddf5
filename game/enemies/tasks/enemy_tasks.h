#pragma once
// The enemies' own behaviour tasks: the hit reaction, the web and shock holds, the health and
// range checks, idling, the wait before an attack and wandering. Graphs place them by the names
// "EnemyTasks.<Task>". Clip sets are given on the task node; one clip of a set is drawn at random
// each time the task plays it.
#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/nav/path_agent.h"
#include "game/enemies/enemy_base.h"

namespace eng {
class Random;
}

namespace game::tasks {

// The clip at index, or (index -1) one drawn at random; the set is never empty.
const std::string& GetSingleAnimation(const eng::bt::ClipSet& set, int index, eng::Random& random);
// Plays a clip of the set from its start; an empty state without a player.
eng::AnimState PlayFrom(eng::AnimationPlayer* player, const eng::bt::ClipSet& set,
                        eng::Random& random);

class Stagger : public eng::bt::ActionOn<EnemyBase> {
 public:
  static constexpr float kSlightPush = 4;
  static constexpr float kMediumPush = 6;
  static constexpr float kStrongPush = 30;

  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::ClipSet staggerSlight, staggerMedium, staggerStrong;
  // The clip's end callback points at the task: it must not outlive it.
  ~Stagger() override {
    if (state_) state_.ClearEvents();
  }
  template <class R>
  void Params(R& r) {
    r("animancer", animancer);
    r.Required("staggerSlight", staggerSlight);
    r.Required("staggerMedium", staggerMedium);
    r.Required("staggerStrong", staggerStrong);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;

 private:
  void Play(KnockBackType kind);
  void ClipEnded(bool dead);
  eng::AnimState state_;
};

// Holds a clip while the graph keeps the enemy webbed (or electrocuted); never ends by itself.
class Webbed : public eng::bt::ActionOn<EnemyBase> {
 public:
  eng::bt::ClipSet animation;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::Param<bool> webbed;
  template <class R>
  void Params(R& r) {
    r.Required("animation", animation);
    r("animancer", animancer);
    r("webbed", webbed);
  }

 protected:
  void OnExecute() override;
};

class Electrocuted : public eng::bt::ActionOn<EnemyBase> {
 public:
  eng::bt::ClipSet animation;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::Param<bool> electrocuted;
  template <class R>
  void Params(R& r) {
    r.Required("animation", animation);
    r("animancer", animancer);
    r("electrocuted", electrocuted);
  }

 protected:
  void OnExecute() override;
};

class CheckHealth : public eng::bt::ConditionOn<eng::Component> {
 public:
  eng::bt::Param<eng::Ref<eng::Transform>> targetTransform;
  int healthAmount = 0;
  template <class R>
  void Params(R& r) {
    r("targetTransform", targetTransform);
    r("healthAmount", healthAmount);
  }

 protected:
  bool OnCheck() override;
};

class IsPlayerInRange : public eng::bt::ConditionOn<eng::Component> {
 public:
  eng::bt::Param<eng::Ref<Damageble>> target;
  float awarenessRange = 0;
  template <class R>
  void Params(R& r) {
    r("target", target);
    r("awarenessRange", awarenessRange);
  }

 protected:
  bool OnCheck() override;
};

// The idle of the graph's pauses: a clip, for a fixed or a random time.
class Idle : public eng::bt::ActionOn<eng::PathAgent> {
 public:
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  float idleTime = 0;
  bool randomIdleTime = false;
  float maxIdleTime = 0;
  float minIdleTime = 0;
  eng::bt::ClipSet idleAnimation;
  template <class R>
  void Params(R& r) {
    r("animancer", animancer);
    r("idleTime", idleTime);
    r("randomIdleTime", randomIdleTime);
    r("maxIdleTime", maxIdleTime);
    r("minIdleTime", minIdleTime);
    r.Required("idleAnimation", idleAnimation);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  float chosenTime_ = 0;
};

class Wait1Frame : public eng::bt::ActionOn<eng::Component> {
 protected:
  void OnExecute() override { EndAction(true); }
};

// Idles before a strike; a dodge seen meanwhile ends it, with failure when asked.
class WaitForAttack : public Idle {
 public:
  eng::bt::Param<bool> dodged;
  bool returnFalseWhenDodged = false;
  template <class R>
  void Params(R& r) {
    Idle::Params(r);
    r("dodged", dodged);
    r("returnFalseWhenDodged", returnFalseWhenDodged);
  }

 protected:
  void OnUpdate() override;
};

class Wander : public eng::bt::ActionOn<eng::PathAgent> {
 public:
  eng::bt::Param<eng::Vec3> originalPosition;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  float radius = 0;
  float wanderSpeed = 0;
  eng::bt::ClipSet runAnimation;
  template <class R>
  void Params(R& r) {
    r("originalPosition", originalPosition);
    r("animancer", animancer);
    r("radius", radius);
    r("wanderSpeed", wanderSpeed);
    r.Required("runAnimation", runAnimation);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;
};

}  // namespace game::tasks
