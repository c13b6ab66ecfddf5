#pragma once
// The scene's floating combat numbers: damage over enemies, heals and cash over the hero, miss
// and knock-out markers. Each kind is a number style set in the scene; this passes positions,
// values, texts and what to follow.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/fx/floating_numbers/floating_number_handle.h"
#include "engine/fx/floating_numbers/floating_number_style.h"
#include "engine/math/vec3.h"
#include "game/foundation/numbers/health_numbers.h"

namespace eng {
class Transform;
}

namespace game {

class ComboSpawner : public eng::Component, public IHealthNumbers {
  SF_TYPE(ComboSpawner)

  eng::FloatingNumberStyle* damage = nullptr;
  eng::FloatingNumberStyle* health = nullptr;
  eng::FloatingNumberStyle* miss = nullptr;
  eng::FloatingNumberStyle* ko = nullptr;
  eng::FloatingNumberStyle* cash = nullptr;

  template <class V>
  void Fields(V& v) {
    v("damage", damage);
    v("health", health);
    v("miss", miss);
    v("ko", ko);
    v("cash", cash);
  }

  void Start() override;

  // Each gives an empty handle when its style is unset.
  eng::FloatingNumberHandle SpawnDamage(const eng::Vec3& pos, int damage);
  // "+25", "0", "-3"; the number follows the live player while there is one.
  eng::FloatingNumberHandle SpawnHealth(const eng::Vec3& pos, int health);
  void ShowHealAmount(int amount, const eng::Vec3& position) override {
    SpawnHealth(position, amount);
  }
  eng::FloatingNumberHandle SpawnCash(const eng::Vec3& pos, int cash);
  eng::FloatingNumberHandle SpawnMiss(const eng::Vec3& pos);
  eng::FloatingNumberHandle SpawnKO(const eng::Vec3& pos, eng::Transform& follow);

  // The signed text of a heal or cash amount.
  static std::string SignedAmount(int amount);

 private:
  eng::FloatingNumberHandle SpawnOnPlayer(const eng::FloatingNumberStyle* style,
                                          const eng::Vec3& pos, int amount);
};

}  // namespace game
