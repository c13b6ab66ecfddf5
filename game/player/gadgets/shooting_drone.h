#pragma once
// A drone that shoots homing shots at a random collider on its target layers within range. While
// nothing is in range it keeps trailing its anchor.
#include <vector>

#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/gadgets/drone.h"

namespace eng {
class Collider;
}

namespace game {

class ShootingDrone : public Drone {
  SF_TYPE(ShootingDrone)

  static constexpr float kRange = 20;
  static constexpr float kAimSeconds = 0.2f;
  static constexpr float kTrailLookSeconds = 0.2f;
  static constexpr float kReturnLookSeconds = 0.6f;
  static constexpr float kAimHeight = 1;  // above the target's root

  eng::TemplateRef droneAmmoProjectile;
  float shootInterval = 1;
  eng::LayerMask targetLayer;
  float timer = 0;  // since the last shot

  template <class V>
  void Fields(V& v) {
    v("droneAmmoProjectile", droneAmmoProjectile);
    v("shootInterval", shootInterval);
    v("targetLayer", targetLayer);
  }

  void Update() override;

  // Uniform over the colliders in range, so a target with two colliders is twice as likely.
  eng::Collider* PickTarget();

 private:
  void TryShoot();
  void Fire(eng::Transform* aimed);

  std::vector<eng::Collider*> inRange_;
};

}  // namespace game
