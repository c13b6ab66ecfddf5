#pragma once
// The armed mob's ranged cycle: Aim shows the aim line and plays the aim sound for a random time
// (a dodge cuts it short), then Fire lets off its bullets one cool-down apart. Graphs place them
// as "EnemyTasks.Aim" and "EnemyTasks.Fire".
#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/core/routine.h"
#include "game/enemies/armed/enemy_flexible.h"

namespace game::tasks {

class Aim : public eng::bt::ActionOn<EnemyFlexible> {
 public:
  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::Param<bool> dodged;
  eng::bt::ClipSet attackAnimation;
  float aimTimeMin = 0;
  float aimTimeMax = 0;
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r("dodged", dodged);
    r.Required("attackAnimation", attackAnimation);
    r("aimTimeMin", aimTimeMin);
    r("aimTimeMax", aimTimeMax);
  }
  float actualTime() const { return actualTime_; }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;

 private:
  eng::AnimState state_;
  float actualTime_ = 0;
};

class Fire : public eng::bt::ActionOn<EnemyFlexible> {
 public:
  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::ClipSet attackAnimation;
  int numberOfBullet = 1;
  float fireCooldown = 0.1f;
  float multiplier = 0.5f;
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r.Required("attackAnimation", attackAnimation);
    r("numberOfBullet", numberOfBullet);
    r("fireCooldown", fireCooldown);
    r("multiplier", multiplier);
  }
  // The clip's end callback points at the task: it must not outlive it.
  ~Fire() override {
    if (state_) state_.ClearEndCallback();
  }

 protected:
  void OnExecute() override;
  void OnStop(bool interrupted) override;

 private:
  eng::Routine Shooting();
  eng::AnimState state_;
};

}  // namespace game::tasks
