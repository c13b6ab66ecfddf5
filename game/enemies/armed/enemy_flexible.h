#pragma once
// The armed mob: an enemy carrying one weapon, chosen by its spawn data. Melee kinds (bare hands,
// a club) fight like any street thug; gun kinds aim with a visible line and fire shots.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/enemies/armed/shooter.h"
#include "game/enemies/armed/weapon_type.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/components/weapon_setter.h"

namespace game {

class Weapon;

class EnemyFlexible : public EnemyBase {
  SF_TYPE(EnemyFlexible)

  WeaponType weaponType = WeaponType::Hand;
  eng::Ref<WeaponSetter> weaponSetter;
  eng::Ref<Shooter> shooter;
  eng::AudioClip* aimSound = nullptr;
  eng::AudioClip* fireSound = nullptr;

  template <class V>
  void Fields(V& v) {
    EnemyBase::Fields(v);
    v("weaponType", weaponType);
    v("weaponSetter", weaponSetter);
    v("shooter", shooter);
    v("aimSound", aimSound);
    v("fireSound", fireSound);
  }

  // Mounts the weapon rack on the chosen body and hands the body its gun.
  void InitiateEnemy() override;

  // One shot at target for damage x multiplier (truncated), then the fire sound.
  void Shoot(eng::Transform& target, float dmgMultiplier);
  // Shows the aim line toward target, or hides it.
  void SetShooterVFX(bool aim, eng::Transform* target);
  void PlayAimSound();
  void PlayFireSound();

  // The graph's wind-up announcement to the target (true) and its withdrawal (false).
  void SendAlert(bool alert);

  // damage x multiplier toward zero, held inside the int range (a NaN deals nothing).
  static int ShotDamage(int damage, float multiplier);
};

// The body an enemy fights with: the one its animation plays on.
eng::Animator* SelectedBodyOf(const EnemyBase& enemy);

}  // namespace game
