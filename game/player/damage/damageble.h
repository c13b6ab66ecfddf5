#pragma once
// Anything that can be hit: the hero and every enemy. Stats come from the level rule; the hit
// points live in the Health beside it. Subclasses override the virtual slots and call the base
// OnAwake first, so that a death always reaches OnDead.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/damage/health.h"
#include "game/player/damage/hit_info.h"

namespace game {

class Damageble : public eng::Component {
  SF_TYPE(Damageble)

  eng::Ref<Health> health;
  int level = 0;
  int overrideHealth = 0;  // above 0: the fixed maximum
  int overrideDamage = 0;  // above 0: the fixed damage
  int baseHealth = 1;
  int baseDamage = 1;
  float healthLvlUp = 1;
  float damageLvlUp = 1;
  eng::Vec3 pivotOffset;
  int groupID = 0;  // faction
  int damage = 0;
  int originalDamage = 0;
  std::function<void(Damageble&)> die;
  std::function<void(Damageble&)> dodge;

  template <class V>
  void Fields(V& v) {
    v("health", health);
    v("level", level);
    v("overrideHealth", overrideHealth);
    v("overrideDamage", overrideDamage);
    v("baseHealth", baseHealth);
    v("baseDamage", baseDamage);
    v("healthLvlUp", healthLvlUp);
    v("damageLvlUp", damageLvlUp);
    v("pivotOffset", pivotOffset);
    v("groupID", groupID);
  }

  void Awake() override { OnAwake(); }
  void Start() override { OnStart(); }

  virtual void OnStart();
  virtual void Init() {}
  virtual void SetAttributes();
  virtual void OnAwake();
  // No guard against hits on the dead: each subclass decides what that means.
  virtual bool Hit(const HitInfoPtr& hitInfo);
  virtual void AlertAttack(Damageble& source, bool alert) {
    (void)source;
    (void)alert;
  }
  virtual void OnDead();
  virtual void OnDodge();

  // The level rule, shared with whoever previews a character's stats.
  static int ScaledStat(int overrideValue, int baseValue, float perLevel, int level);
};

}  // namespace game
