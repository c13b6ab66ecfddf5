#pragma once
// What an armed mob member carries; the weapon rack holds one model per kind, in this order.
#include <cstdint>

namespace game {

enum class WeaponType : std::int32_t { Hand = 0, Club = 1, Pistol = 2, Rifle = 3 };

// The kinds that shoot: they need a gun model with its tip and shot.
constexpr bool IsGun(WeaponType type) {
  return type == WeaponType::Pistol || type == WeaponType::Rifle;
}

}  // namespace game
