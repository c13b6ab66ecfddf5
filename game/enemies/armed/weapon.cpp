/*
 * Turns a gun model's tip, shot template and a target into one pooled projectile in flight. Shoot
 * spawns the shot at the tip and heads it for the spot AimPoint picks, and hands back null when
 * nothing was spawned.
 */
#include "game/enemies/armed/weapon.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/player/player/player_data.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

eng::Vec3 Weapon::AimPoint(eng::Transform& target) {
  eng::GameObject& object = target.gameObject();
  if (object.GetComponent<PlayerData>()) return target.position();
  // An enemy with no selected body or no upper chest bone drops through to the zero vector below.
  if (const auto* enemy = object.GetComponent<EnemyBase>()) {
    if (eng::Animator* body = SelectedBodyOf(*enemy)) {
      if (eng::Transform* chest = body->GetBoneTransform(eng::HumanBone::UpperChest)) {
        return chest->position();
      }
    }
  }
  return eng::Vec3::zero;
}

Projectiles* Weapon::Shoot(eng::Transform& target, int damage) {
  eng::Transform* tip = guntip.Get();
  if (!tip || !projectilePrefab) return nullptr;
  const eng::Vec3 from = tip->position();
  Projectiles* shot =
      world().Service<ProjectilePool>().Spawn(projectilePrefab, from, eng::Quat::identity);
  if (!shot) return nullptr;
  shot->damage = damage;
  const EnemyBase* holder = gameObject().GetComponentInParent<EnemyBase>();
  eng::Transform* source = holder ? &holder->transform() : nullptr;
  // The direction is the whole offset, not a unit vector: tip (0, 1, 0) and aim (0, 1, 10) give
  // (0, 0, 10). A gun held by no enemy passes a null source.
  shot->SetDirection(AimPoint(target) - from, source);
  return shot;
}

}  // namespace game

SF_REGISTER(game::Weapon, "Game.Weapon", SF_BASES(eng::Component));
