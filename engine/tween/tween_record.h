#pragma once
// One pooled tween as the system keeps it. Game code holds a Tween handle, never a record.
#include <cstdint>
#include <functional>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace eng::detail {

// What a tween drives: a transform's pose, or a value behind a getter and setter.
enum class TweenProperty : std::uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LocalScale,
  Custom,
};

template <class T>
struct TweenAccess {
  std::function<T()> get;
  std::function<void(T)> set;
};

using TweenCustomAccess = std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vec2>,
                                       TweenAccess<Vec3>, TweenAccess<Quat>, TweenAccess<Color>>;

struct TweenRecord {
  // The generation of the handle that names this record; 0 once killed (the slot is recycled
  // after the next update walk, so code running inside the walk never sees it reused).
  std::uint32_t generation = 0;
  TweenProperty property = TweenProperty::Custom;
  std::int8_t axis = -1;  // 0, 1 or 2: one axis of a position; -1: all three
  bool lookAt = false;    // the end rotation faces lookPoint from where the tween starts
  bool hasOwner = false;  // an owner was given: the tween dies with it
  bool started = false;   // the start value has been read (at the end of the delay)
  bool paused = false;
  bool atRest = false;  // at the end it was heading for, waiting for a restart or reversal
  bool backwards = false;
  bool autoKill = true;
  bool realTime = false;
  Ease ease = Ease::OutQuad;
  Ref<Object> owner;
  TweenValue from;
  TweenValue to;
  Vec3 lookPoint;
  Vec3 lookUp = Vec3::up;
  float duration = 0;
  float delay = 0;
  float delayLeft = 0;
  float elapsed = 0;
  std::function<void()> onComplete;
  TweenCustomAccess custom;
};

}  // namespace eng::detail
