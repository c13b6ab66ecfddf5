#pragma once
// Heals the live hero; with no hero alive there is nobody to heal and nothing is granted.
#include "game/foundation/items/item_base.h"

namespace game {

class HealthItem : public ItemBase {
  SF_TYPE(HealthItem)
  int health = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("health", health);
  }
  bool UseItem(eng::World& world) override;
};

}  // namespace game
