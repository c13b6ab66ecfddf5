#pragma once
// One hit, both ways. Records are shared: a victim may keep the record (the reaction states do)
// and may rewrite its knock-back kind while the attacker still holds it.
#include <array>
#include <cstddef>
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

// An attacker's last few records, written again for a new hit once nobody else holds them, so
// that a fight does not make a record for every blow. They are made with the attacker; a new one
// is made only when all are held.
template <std::size_t N>
class HitRecords {
 public:
  HitRecords() {
    for (HitInfoPtr& record : records_) record = MakeHit(nullptr, nullptr, 0, KnockBackType::None);
  }
  HitInfoPtr Next(eng::Transform* source, eng::Transform* target, int damage,
                  KnockBackType knockBackType) {
    for (HitInfoPtr& record : records_) {
      if (record.use_count() > 1) continue;
      *record = HitInfo(source, target, damage, knockBackType);
      return record;
    }
    return MakeHit(source, target, damage, knockBackType);
  }

 private:
  std::array<HitInfoPtr, N> records_;
};

}  // namespace game
