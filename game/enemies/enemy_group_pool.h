#pragma once
// The scene's groups kept ready for the boss fights: one per kind of mob and one for the boss,
// each placed in the scene switched off. A pooled group is a template: each fight spawns a copy
// of it (EnemiesGroup::Create) and changes the copy's presets, so the pooled group serves again
// on the next pass or a restart.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace game {

class EnemiesGroup;

enum class GroupType { RevaVozMob = 0, BikerMob = 1, ZavozMob = 2, Prisoner = 3 };

class EnemyGroupPool : public eng::Component {
  SF_TYPE(EnemyGroupPool)

  // The latest pool to wake, or null.
  static EnemyGroupPool* instance(const eng::World& world) {
    return eng::CurrentInstance<EnemyGroupPool>(world);
  }

  eng::Ref<EnemiesGroup> groupRevaVoz;
  eng::Ref<EnemiesGroup> groupBiker;
  eng::Ref<EnemiesGroup> groupZavoz;
  eng::Ref<EnemiesGroup> groupPrisoner;
  eng::Ref<EnemiesGroup> bossGroup;

  template <class V>
  void Fields(V& v) {
    v("groupRevaVoz", groupRevaVoz);
    v("groupBiker", groupBiker);
    v("groupZavoz", groupZavoz);
    v("groupPrisoner", groupPrisoner);
    v("bossGroup", bossGroup);
  }

  void Awake() override;
  void OnDestroy() override;

  // The pooled group of a kind (the RevaVoz mob for any kind it does not know); null when the
  // scene has none. Both levels of fight use the same groups.
  EnemiesGroup* GetEasyGroup(GroupType type) const;
  EnemiesGroup* GetMedGroup(GroupType type) const { return GetEasyGroup(type); }
  EnemiesGroup* GetBossGroup() const { return bossGroup.Get(); }
};

}  // namespace game
