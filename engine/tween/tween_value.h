/*
 * Packs a value into four floats with Of and unpacks it with As, in member order and with unused
 * lanes at zero. That lets the tween system blend every type but Quat with one loop over the
 * lanes. No type is stored, so the caller must read back the type it packed.
 */
#pragma once
// The kinds of value a tween can carry, packed into four floats so that one pooled record holds
// any of them.
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {

// Of and As both treat their last branch as Color, so a type added here needs a branch in each of
// them too.
template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Quat> || std::is_same_v<T, Color>;

struct TweenValue {
  float v[4] = {0, 0, 0, 0};

  template <class T>
  static TweenValue Of(const T& value) {
    static_assert(kTweenable<T>, "tweens carry float, Vec2, Vec3, Quat or Color values");
    if constexpr (std::is_same_v<T, float>) {
      return {{value, 0, 0, 0}};
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return {{value.x, value.y, 0, 0}};
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return {{value.x, value.y, value.z, 0}};
    } else if constexpr (std::is_same_v<T, Quat>) {
      return {{value.x, value.y, value.z, value.w}};
    } else {
      return {{value.r, value.g, value.b, value.a}};
    }
  }

  template <class T>
  T As() const {
    static_assert(kTweenable<T>, "tweens carry float, Vec2, Vec3, Quat or Color values");
    if constexpr (std::is_same_v<T, float>) {
      return v[0];
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return {v[0], v[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return {v[0], v[1], v[2]};
    } else if constexpr (std::is_same_v<T, Quat>) {
      return {v[0], v[1], v[2], v[3]};
    } else {
      return {v[0], v[1], v[2], v[3]};
    }
  }
};

}  // namespace eng
