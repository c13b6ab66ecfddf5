#pragma once
// One hit, both ways. Records are shared: a victim may keep the record (the reaction states do)
// and may rewrite its knock-back kind while the attacker still holds it.
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

enum class KnockBackType : std::int32_t {
  None = 0,
  Slight = 1,
  Medium = 2,
  Strong = 3,
  Ultimate = 4,
  Webbed = 5,
  Inplace = 6,
  Electrocuted = 7,
};

struct HitInfo {
  HitInfo(eng::Transform* source, eng::Transform* target, int damage, KnockBackType knockBackType)
      : source(source), target(target), damage(damage), knockBackType(knockBackType) {}

  eng::Ref<eng::Transform> source;  // pushes and grabs are directed away from it
  eng::Ref<eng::Transform> target;
  int damage = 0;
  KnockBackType knockBackType = KnockBackType::None;
};

using HitInfoPtr = std::shared_ptr<HitInfo>;

inline HitInfoPtr MakeHit(eng::Transform* source, eng::Transform* target, int damage,
                          KnockBackType knockBackType) {
  return std::make_shared<HitInfo>(source, target, damage, knockBackType);
}

}  // namespace game
