// The data check of the armed mob: a gun kind must find its gun, with a tip and a shot, on the
// rack's model of its kind, and a body that can hold it. Without them it would aim and never
// shoot, with no word why.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/data/data_lint.h"
#include "engine/data/enum_registry.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/armed/normal_mob_skin.h"
#include "game/enemies/armed/weapon.h"

namespace game {
namespace {

// The reason a gun kind cannot shoot, or empty when it can.
std::string GunFault(const EnemyFlexible& mob) {
  const WeaponSetter* rack = mob.weaponSetter.Get();
  if (!rack) return "field \"weaponSetter\" names no weapon rack";
  const auto kind = static_cast<std::size_t>(mob.weaponType);
  if (kind >= rack->weapons.size() || !rack->weapons[kind]) {
    return "its weapon rack has no model for this kind (field \"weapons\", entry " +
           std::to_string(kind) + ")";
  }
  const eng::GameObject& model = *rack->weapons[kind].Get();
  const auto* gun = model.GetComponent<Weapon>();
  if (!gun) return "the weapon model '" + model.name() + "' carries no Game.Weapon";
  if (!gun->guntip) return "the Game.Weapon of '" + model.name() + "' has no \"guntip\"";
  if (!gun->projectilePrefab) {
    return "the Game.Weapon of '" + model.name() + "' has no \"projectilePrefab\"";
  }
  if (!mob.shooter) return "field \"shooter\" names no Game.Shooter";
  const eng::Animator* body = SelectedBodyOf(mob);
  if (!body || !body->GetComponent<NormalMobSkin>()) {
    return "its body carries no Game.NormalMobSkin to hold the gun";
  }
  return {};
}

void CheckTree(const eng::GameObject& root, const std::string& where,
               std::vector<std::string>& outErrors) {
  std::vector<EnemyFlexible*> mobs;
  root.GetComponentsInChildren(mobs, true);
  for (const EnemyFlexible* mob : mobs) {
    if (!IsGun(mob->weaponType)) continue;
    const std::string fault = GunFault(*mob);
    if (fault.empty()) continue;
    const eng::EnumInfo* kinds = eng::EnumRegistry::Of<WeaponType>();
    const std::string* name =
        kinds ? kinds->NameOf(static_cast<std::int64_t>(mob->weaponType)) : nullptr;
    const std::string kind = name ? *name : "?";
    outErrors.push_back(where + ": Game.EnemyFlexible of '" + mob->gameObject().name() +
                        "', weaponType " + kind + ": " + fault);
  }
}

[[maybe_unused]] const bool kRegistered = eng::AddTreeCheck(&CheckTree);

}  // namespace
}  // namespace game
