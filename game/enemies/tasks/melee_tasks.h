#pragma once
// The melee side of an enemy's graph: playing a strike clip (the blow itself is an event of the
// clip) and holding a block. Graphs place them as "EnemyTasks.NormalAttackAI" and
// "EnemyTasks.Block".
#include <string>

#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/core/transform.h"
#include "engine/nav/path_agent.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/tasks/enemy_tasks.h"

namespace game::tasks {

// Plays one strike clip to its end. While it plays the enemy is as staggerable as the task says;
// with root motion the clip carries the body, turned once toward the target (or kept turning
// toward it while it is more than a metre away, with autoRotateWhileRootMotion).
class NormalAttackAI : public eng::bt::ActionOn<EnemyBase> {
 public:
  static constexpr float kFaceSeconds = 0.5f;
  static constexpr float kCloseRange = 1;  // metres to the point a metre below the target

  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  std::string attackName;
  eng::bt::ClipSet attackAnimation;
  bool useRootMotion = false;
  bool canBeStagger = true;
  bool autoRotateWhileRootMotion = false;

  // The clip's end callback points at the task: it must not outlive it.
  ~NormalAttackAI() override;
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r("attackName", attackName);
    r.Required("attackAnimation", attackAnimation);
    r("useRootMotion", useRootMotion);
    r("canBeStagger", canBeStagger);
    r("autoRotateWhileRootMotion", autoRotateWhileRootMotion);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;

 private:
  void SetRootMotion(bool on) const;
  eng::AnimState state_;
};

// Blocks for a fixed or random time: an idle during which hits cost the enemy no health.
class Block : public Idle {
 protected:
  void OnExecute() override;
  void OnStop(bool interrupted) override;
};

}  // namespace game::tasks
