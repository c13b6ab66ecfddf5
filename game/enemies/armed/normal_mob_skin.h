#pragma once
// One body of an armed mob member: the gun it holds once the weapon rack has been mounted on it
// (none for the melee kinds).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/enemies/armed/weapon.h"

namespace game {

class NormalMobSkin : public eng::Component {
  SF_TYPE(NormalMobSkin)

  eng::Ref<Weapon> currentWeapon;

  template <class V>
  void Fields(V& v) {
    v("currentWeapon", currentWeapon);
  }
};

}  // namespace game
