#pragma once
// The hero's lock-on target: the nearest enemy of another faction within the hub's range, kept
// until it leaves the range, is switched off or can no longer be targeted.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {
class Collider;
}

namespace game {

class CombatManager;
class EnemyBase;

class CombatTargetFinder : public eng::Component {
  SF_TYPE(CombatTargetFinder)

  eng::Ref<CombatManager> combatManager;
  eng::Ref<EnemyBase> target;

  template <class V>
  void Fields(V& v) {
    v("combatManager", combatManager);
  }

  // May replace the target: a kept one costs a distance test, only a missing one searches.
  EnemyBase* GetTarget();
  // The nearest entry (the earliest on ties); null, with a warning, for an empty list.
  EnemyBase* GetNearestEnemy(std::span<EnemyBase* const> enemies) const;
  void DropTarget() { target = nullptr; }
  void SetTarget(EnemyBase* newTarget) { target = newTarget; }

 private:
  EnemyBase* Search();
  float Range() const;
  bool Keeps(const EnemyBase& kept) const;

  std::vector<eng::Collider*> overlaps_;
  std::vector<EnemyBase*> found_;
};

}  // namespace game
