#pragma once
// Hit points of one character. Dying is reported on every reduction that ends at or below zero,
// so a caller that must count a death once checks IsDead() first.
#include <functional>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Health : public eng::Component {
  SF_TYPE(Health)

  int maxHealth = 0;
  int originalMaxHealth = 0;  // before skin bonuses
  int health = 0;             // never below 0
  std::function<void()> die;

  template <class V>
  void Fields(V& v) {
    v("maxHealth", maxHealth);
    v("originalMaxHealth", originalMaxHealth);
    v("health", health);
  }

  // Negative damage heals past the maximum; it is not a fault of ours to refuse it.
  void ReduceHealth(int damage);
  bool IsDead() const { return health <= 0; }
  // Never leaves a living character at 0: a heal of nothing still revives to 1.
  void Heal(int amount);
  void Heal();

 private:
  void ShowHealed(int amount);
};

}  // namespace game
