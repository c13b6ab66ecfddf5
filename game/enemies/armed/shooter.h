#pragma once
// The armed mob's aim line and shot dispatch. While aiming, the line runs from the tip of the gun
// the enemy's body holds to the target's upper chest (the hero's worn model, or an enemy's body),
// or to the target itself when it has no body; the shot itself goes to the gun.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"
#include "engine/math/vec3.h"

namespace game {

class EnemyBase;
class Weapon;

class Shooter : public eng::Component {
  SF_TYPE(Shooter)

  eng::Ref<EnemyBase> enemy;
  eng::Ref<eng::Transform> targetPosition;
  eng::Ref<eng::LineRenderer> aimLine;  // two points; its object is shown only while aiming
  bool aiming = false;

  template <class V>
  void Fields(V& v) {
    v("enemy", enemy);
    v("targetPosition", targetPosition);
    v("aimLine", aimLine);
  }

  void LateUpdate() override;

  void DrawAimLine(eng::Transform* target);
  void HideAimLine();
  // The owner's aim shown at target (aim) or taken down.
  void ShowAim(bool aim, eng::Transform* target) {
    if (aim) {
      DrawAimLine(target);
    } else {
      HideAimLine();
    }
  }
  // Passes the shot to the gun of the owner's body; nothing without one.
  void Shoot(eng::Transform& target, int damage);

  // The gun the owner's chosen body holds, if any.
  Weapon* CurrentWeapon() const;
  // Where the line ends for target.
  static eng::Vec3 LineEnd(eng::Transform& target);
};

}  // namespace game
