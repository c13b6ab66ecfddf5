#include "game/player/gadgets/shooting_drone.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

void ShootingDrone::Update() {
  timer += eng::Time::deltaTime(world());
  if (timer > shootInterval) TryShoot();
}

eng::Collider* ShootingDrone::PickTarget() {
  eng::Physics::OverlapSphere(world(), transform().position(), kRange, inRange_, targetLayer);
  if (inRange_.empty()) return nullptr;
  const int pick = world().random().Range(0, static_cast<int>(inRange_.size()));
  return inRange_[static_cast<std::size_t>(pick)];
}

void ShootingDrone::TryShoot() {
  eng::Collider* target = PickTarget();
  if (!target) {
    // The timer stays past the interval, so this repeats each frame: the drone trails its anchor
    // until something comes in range.
    if (const eng::Transform* home = anchor.Get())
      ReturnToAnchor(home->position(), kTrailLookSeconds);
    return;
  }
  move.Kill();
  look_.Kill();
  timer = 0;
  const eng::Ref<ShootingDrone> self = this;
  const eng::Ref<eng::Transform> aimed = &target->transform();
  look_ = eng::Tween::LookAt(transform(), target->transform().position(), kAimSeconds)
              .OnComplete([self, aimed] {
                if (ShootingDrone* drone = self.Get()) drone->Fire(aimed.Get());
              });
}

void ShootingDrone::Fire(eng::Transform* aimed) {
  // A target gone during the turn leaves nothing to home on; the drone just heads back.
  if (aimed) {
    Projectiles* shot = world().Service<ProjectilePool>().Spawn(
        droneAmmoProjectile, transform().position(), eng::Quat::identity);
    if (shot) shot->SetTartget(*aimed, {0, kAimHeight, 0}, &transform());
  }
  if (const eng::Transform* home = anchor.Get()) {
    ReturnToAnchor(home->position(), kReturnLookSeconds);
  }
}

}  // namespace game

SF_REGISTER(game::ShootingDrone, "Game.ShootingDrone", SF_BASES(game::Drone));
