#pragma once
// An armed mob member's spawn data: an enemy's, plus the weapon it carries. Its template must
// make an EnemyFlexible.
#include "engine/data/register_type.h"
#include "game/enemies/armed/weapon_type.h"
#include "game/enemies/enemy_base_so.h"

namespace game {

class EnemyFlexibleSO : public EnemyBaseSO {
  SF_TYPE(EnemyFlexibleSO)

  WeaponType weaponType = WeaponType::Hand;

  template <class V>
  void Fields(V& v) {
    EnemyBaseSO::Fields(v);
    v("weaponType", weaponType);
  }

 protected:
  bool Fill(Damageble& character) override;
};

}  // namespace game
