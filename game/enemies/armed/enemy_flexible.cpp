/*
 * Arms an enemy with the weapon its weaponType selects and passes on its shots, aim line, sounds
 * and alerts. InitiateEnemy has to come before the first shot: it mounts the rack's model on the
 * body and stores the gun in the body's NormalMobSkin, where Shooter looks it up again for each
 * shot. SendAlert can also be called by name, as "SendAlertAttack".
 */
#include "game/enemies/armed/enemy_flexible.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/data/enum_registry.h"
#include "game/enemies/armed/normal_mob_skin.h"
#include "game/enemies/armed/weapon.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

namespace {

bool SoundMuted(const eng::World& world) {
  // A world without save data counts as not muted.
  const UserData* save = SceneUserData(world);
  return save && save->sfxMute;
}

// At where the sound's source stands now.
void PlayAt(eng::AudioClip* clip, eng::Transform& source) {
  if (!clip || SoundMuted(source.world())) return;
  eng::AudioSource::PlayClipAtPoint(source.world(), clip, source.position());
}

}  // namespace

eng::Animator* SelectedBodyOf(const EnemyBase& enemy) {
  return enemy.gameObject().GetComponentInChildren<eng::Animator>();
}

void EnemyFlexible::InitiateEnemy() {
  EnemyBase::InitiateEnemy();
  eng::Animator* body = SelectedBodyOf(*this);
  WeaponSetter* rack = weaponSetter.Get();
  if (!body || !rack) return;
  if (!rack->Attach(*body, static_cast<int>(weaponType))) return;
  // The numeric value of weaponType is the index into the rack's weapons, so the enum order and
  // the rack's list must agree.
  eng::GameObject* model = rack->weapons[static_cast<std::size_t>(weaponType)].Get();
  auto* skin = body->GetComponent<NormalMobSkin>();
  auto* gun = model ? model->GetComponent<Weapon>() : nullptr;
  if (skin && gun) skin->currentWeapon = gun;
  // Melee kinds may lack a gun or skin without a word; a gun kind needs both, since the gun is
  // handed over only when both exist.
  if (IsGun(weaponType) && !(skin && gun)) {
    eng::Log::Error("EnemyFlexible on \"" + gameObject().name() + "\": a gun kind needs a Weapon " +
                    "on its weapon model and a NormalMobSkin on its body; it cannot shoot");
  }
}

int EnemyFlexible::ShotDamage(int base, float multiplier) {
  // 15 x 1.5 gives 22.5 and deals 22; -15 x 1.5 deals -22.
  const double dealt = std::trunc(static_cast<double>(base) * static_cast<double>(multiplier));
  // NaN compares false with both limits below, so without this test it would reach the cast.
  if (std::isnan(dealt)) return 0;
  // Converting a double outside the int range is undefined behaviour, so both ends are caught
  // before the cast.
  if (dealt >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (dealt <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(dealt);
}

void EnemyFlexible::Shoot(eng::Transform& target, float dmgMultiplier) {
  // Without a shooter no shot goes out, yet the fire sound still plays.
  if (Shooter* gunHand = shooter.Get()) gunHand->Shoot(target, ShotDamage(damage, dmgMultiplier));
  PlayFireSound();
}

void EnemyFlexible::SetShooterVFX(bool aim, eng::Transform* target) {
  if (Shooter* gunHand = shooter.Get()) gunHand->ShowAim(aim, target);
}

void EnemyFlexible::PlayAimSound() { PlayAt(aimSound, transform()); }

void EnemyFlexible::PlayFireSound() { PlayAt(fireSound, transform()); }

void EnemyFlexible::SendAlert(bool alert) {
  if (alert) {
    BeginAttack();
  } else {
    EndAttack();
  }
}

}  // namespace game

SF_OPERATIONS(game::EnemyFlexible, game::EnemyBase,
              eng::op("SendAlertAttack", &game::EnemyFlexible::SendAlert))

SF_REGISTER(game::EnemyFlexible, "Game.EnemyFlexible", SF_BASES(game::EnemyBase));
SF_REGISTER_ENUM(game::WeaponType, "Game.WeaponType", Hand, Club, Pistol, Rifle);
