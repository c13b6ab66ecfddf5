/*
 * Draws the aim line and passes shots to the gun held by the owner's body. DrawAimLine and
 * HideAimLine only switch the line and the aiming flag; LateUpdate then moves both ends each
 * frame, so the line follows gun and target. Line and shot find the gun through the same lookup,
 * CurrentWeapon, which stores nothing, so a changed body or gun counts from the next call.
 */
#include "game/enemies/armed/shooter.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/armed/normal_mob_skin.h"
#include "game/enemies/armed/weapon.h"
#include "game/enemies/enemy.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"

namespace game {

namespace {

eng::Vec3 UpperChestOr(eng::Animator* body, const eng::Vec3& fallback) {
  if (!body) return fallback;
  // A missing body or a rig without this bone falls back to the given point.
  eng::Transform* chest = body->GetBoneTransform(eng::HumanBone::UpperChest);
  return chest ? chest->position() : fallback;
}

}  // namespace

Weapon* Shooter::CurrentWeapon() const {
  const EnemyBase* owner = enemy.Get();
  eng::Animator* body = owner ? SelectedBodyOf(*owner) : nullptr;
  // The older mob class shoots through the same parts, with the body it chose itself.
  if (!owner) {
    // Reached only when the enemy field is empty; the older mob must then sit on the shooter's own
    // object.
    if (const Enemy* older = GetComponent<Enemy>()) body = older->selectedSkin.Get();
  }
  const NormalMobSkin* skin = body ? body->GetComponent<NormalMobSkin>() : nullptr;
  return skin ? skin->currentWeapon.Get() : nullptr;
}

eng::Vec3 Shooter::LineEnd(eng::Transform& target) {
  eng::GameObject& object = target.gameObject();
  if (const auto* hero = object.GetComponent<PlayerData>()) {
    const PlayerModel* model = hero->selectedModel.Get();
    return UpperChestOr(model ? model->animator.Get() : nullptr, target.position());
  }
  if (const auto* other = object.GetComponent<EnemyBase>()) {
    return UpperChestOr(SelectedBodyOf(*other), target.position());
  }
  return target.position();
}

void Shooter::LateUpdate() {
  eng::Transform* target = targetPosition.Get();
  eng::LineRenderer* line = aimLine.Get();
  // Aiming may be on with a null target; the line then keeps its last points.
  if (!aiming || !target || !line) return;
  const Weapon* gun = CurrentWeapon();
  const eng::Transform* tip = gun ? gun->guntip.Get() : nullptr;
  // Indices 0 and 1 are written below, so the line must hold two points first.
  if (line->positionCount() != 2) line->SetPositionCount(2);
  // With no gun, or a gun without a tip, the line starts at the shooter itself.
  line->SetPosition(0, tip ? tip->position() : transform().position());
  line->SetPosition(1, LineEnd(*target));
}

void Shooter::DrawAimLine(eng::Transform* target) {
  if (eng::LineRenderer* line = aimLine.Get()) line->gameObject().SetActive(true);
  targetPosition = target;
  aiming = true;
}

void Shooter::HideAimLine() {
  if (eng::LineRenderer* line = aimLine.Get()) line->gameObject().SetActive(false);
  // The target stays stored, but LateUpdate does nothing until aiming is switched on again.
  aiming = false;
}

void Shooter::Shoot(eng::Transform& target, int damage) {
  if (Weapon* gun = CurrentWeapon()) gun->Shoot(target, damage);
}

}  // namespace game

SF_REGISTER(game::Shooter, "Game.Shooter", SF_BASES(eng::Component));
