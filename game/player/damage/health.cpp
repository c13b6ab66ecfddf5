/*
 * Applies damage and healing to one character's points, and shows healing through the scene's
 * number spawner, half a unit above the character.
 */
#include "game/player/damage/health.h"

#include <algorithm>
#include <limits>

#include "engine/core/transform.h"
#include "game/foundation/numbers/health_numbers.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

namespace {

// Wide arithmetic so a huge hit or heal cannot overflow the int.
int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void Health::ReduceHealth(int damage) {
  const int remaining = ClampToInt(static_cast<long long>(health) - damage);
  health = remaining > 0 ? remaining : 0;
  // Health is stored before die runs, so the callback already sees 0: 5 points minus 8 leaves -3,
  // stored as 0.
  if (remaining <= 0 && die) die();
}

void Health::Heal(int amount) {
  const int healed = ClampToInt(static_cast<long long>(health) + amount);
  // The floor of 1 is applied last and wins even over a maximum of 0. At 90 of 100, healing 30
  // stores 100 but still shows 30.
  health = std::max(std::min(healed, maxHealth), 1);
  ShowHealed(amount);
}

void Health::Heal() {
  health = maxHealth;
  ShowHealed(maxHealth);
}

void Health::ShowHealed(int amount) {
  SceneReferences* scene = SceneReferences::instance(world());
  if (!scene) return;
  if (IHealthNumbers* numbers = scene->comboSpawner.Get()) {
    numbers->ShowHealAmount(amount, transform().position() + eng::Vec3{0, 0.5f, 0});
  }
}

}  // namespace game

SF_REGISTER(game::Health, "Game.Health", SF_BASES(eng::Component));
