#pragma once
// A gun model: where its shots leave and what it fires. A shot flies straight from the tip and
// never strikes the enemy holding the gun.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"

namespace game {

class Projectiles;

class Weapon : public eng::Component {
  SF_TYPE(Weapon)

  eng::Ref<eng::Transform> guntip;
  eng::TemplateRef projectilePrefab;

  template <class V>
  void Fields(V& v) {
    v("guntip", guntip);
    v("projectilePrefab", projectilePrefab);
  }

  // One shot of `damage` at target; null when the gun has no tip or its shot template is missing
  // (the data check refuses both).
  Projectiles* Shoot(eng::Transform& target, int damage);

  // Where a shot at target is aimed: the hero's own position, an enemy's upper chest, the world
  // origin for anything else.
  static eng::Vec3 AimPoint(eng::Transform& target);
};

}  // namespace game
