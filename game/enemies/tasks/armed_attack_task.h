#pragma once
// The armed mob's strike clip task: the common strike task on an armed mob member, placed by
// graphs as "EnemyTasks.NPC_MegaZavozBlast". Graphs may hand it an effect object; the strike's
// look comes from its clip, so the object is not used.
#include "engine/bt/bt_param.h"
#include "engine/core/transform.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/tasks/melee_tasks.h"

namespace game::tasks {

class NPC_MegaZavozBlast : public NormalAttackAI {
 public:
  using Agent = EnemyFlexible;

  eng::bt::Param<eng::Ref<eng::Transform>> vfx;

  template <class R>
  void Params(R& r) {
    NormalAttackAI::Params(r);
    r("vfx", vfx);
  }
};

}  // namespace game::tasks
