/*
 * Works out where a number stands from its anchor or target and its rise.
 */
#include "engine/fx/floating_numbers/floating_number.h"

namespace eng {

Vec3 FloatingNumber::position() const {
  Vec3 base = anchor_;
  if (const Transform* target = follow_.Get()) base = target->position() + offset_;
  return base + Vec3::up * (riseSpeed_ * age_);
}

}  // namespace eng
