#pragma once
// One flying shot, made from a template by whoever fires it (guns, gadgets, drones). It finds its
// victim by a line cast over the stretch it flew this frame, so no speed carries it through a
// thin target; a homing shot also strikes its target once it is close. Shots come and go often:
// those spawned through ProjectilePool go back to it when they are removed instead of being
// destroyed.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/damage/hit_info.h"

namespace eng {
class Collider;
}

namespace game {

class Damageble;
class PlayerManager;
class ProjectilePool;

class Projectiles : public eng::Component {
  SF_TYPE(Projectiles)

  static constexpr float kHomingHitDistance = 0.8f;
  static constexpr float kFacingLead = 5;  // the shot looks at a point this far ahead

  int damage = 0;  // guns set it per shot; the hero's shots keep the template's value
  float speed = 0;
  float lifeTime = 1;  // game seconds from the first frame
  KnockBackType knockBackType = KnockBackType::None;
  eng::LayerMask targetLayers;
  eng::TemplateRef hitEffect;  // spawned where the shot is removed

  template <class V>
  void Fields(V& v) {
    v("damage", damage);
    v("speed", speed);
    v("lifeTime", lifeTime);
    v("knockBackType", knockBackType);
    v("targetLayers", targetLayers);
    v("hitEffect", hitEffect);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Straight along direction (a length of 1e-5 or less leaves the shot standing).
  void SetDirection(const eng::Vec3& direction, eng::Transform* source);
  // Homing on target + offset. Should the target go away, the shot flies straight on.
  void SetTartget(eng::Transform& target, const eng::Vec3& offset, eng::Transform* source);

  bool shooted() const { return shooted_; }
  bool following() const { return follow_; }
  const eng::Vec3& direction() const { return direction_; }
  eng::Transform* source() const { return source_.Get(); }
  // Removed (given back to its pool, or waiting for its destroy at the frame's end).
  bool removed() const { return finished_; }

 protected:
  // Either may be null. The base strikes the player when given, else the enemy.
  virtual void HitTrigger(PlayerManager* player, Damageble* enemy);
  // True when the victim took the hit.
  bool Strike(Damageble& victim, eng::Transform* hitSource);
  // Asks for removal; it happens once this frame's step has run to its end.
  void Remove() { removing_ = true; }
  // Whether the object may be flown again after its removal.
  virtual bool Reusable() const { return true; }

  // What a collider is, for a shot: the hero, or an enemy (any other damageable).
  static PlayerManager* PlayerOn(const eng::GameObject& object);
  static Damageble* EnemyOn(const eng::GameObject& object);

 private:
  friend class ProjectilePool;

  void Begin();
  void Fly();
  void Finish();
  void SpawnHitEffect();
  // Back to the state of a shot not yet fired (the pool's reuse).
  void Rewind(int poolSlot);

  eng::Vec3 direction_;
  eng::Vec3 cachedPos_;
  eng::Ref<eng::Transform> source_;
  bool shooted_ = false;
  bool follow_ = false;
  eng::Ref<eng::Transform> followTransform_;
  eng::Vec3 followOffset_;

  float bornAt_ = 0;
  int heldUntilFrame_ = -1;  // a reused shot waits out its spawn frame, as a new one would
  bool begun_ = false;
  bool removing_ = false;
  bool finished_ = false;
  int poolSlot_ = -1;  // -1: not from a pool
};

}  // namespace game
