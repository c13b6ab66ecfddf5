#pragma once
// A tween: a value driven from where it stands to an end value over a duration, along an ease.
// The static functions start one in the world of what it drives (or in the world given, for a
// tween without an owner) and return its handle; the handle's setters shape it, chained:
//
//   Tween::Rotate(model, look, 0.2f).OnComplete([this] { rotating = false; });
//
// The start value is read when the tween starts moving, at the end of its delay, so tweens queued
// one behind another by their delays each start from where the previous one left off. By default
// a tween eases out-quad, runs on game time (it stops with the time scale), and is gone once it
// completes. A tween dies with its owner (the transform or widget it drives, or the owner given
// to To): once that is destroyed the tween is dropped without completing. Deactivating the
// owner's object does not stop it.
//
// Handles are plain values and may outlive their tween, and its world: a handle names the world
// it was made in, and on a killed, finished or foreign tween, or one whose world has gone, every
// call does nothing and the queries read false.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/slot_table.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_value.h"

namespace eng {

class TweenSystem;
class World;

class Tween {
 public:
  Tween() = default;

  // --- transforms (the tween dies with the transform's object) ---
  static Tween Move(Transform& target, const Vec3& end, float duration);
  static Tween MoveX(Transform& target, float end, float duration);
  static Tween MoveY(Transform& target, float end, float duration);
  static Tween MoveZ(Transform& target, float end, float duration);
  static Tween LocalMove(Transform& target, const Vec3& end, float duration);
  static Tween LocalMoveX(Transform& target, float end, float duration);
  static Tween LocalMoveY(Transform& target, float end, float duration);
  static Tween LocalMoveZ(Transform& target, float end, float duration);
  // Rotations take the shortest way round; Euler angles are in degrees.
  static Tween Rotate(Transform& target, const Quat& end, float duration);
  static Tween Rotate(Transform& target, const Vec3& endEuler, float duration);
  static Tween LocalRotate(Transform& target, const Quat& end, float duration);
  static Tween LocalRotate(Transform& target, const Vec3& endEuler, float duration);
  // Turns to face worldPoint as seen from where the target is when the tween starts.
  static Tween LookAt(Transform& target, const Vec3& worldPoint, float duration,
                      const Vec3& up = Vec3::up);
  static Tween Scale(Transform& target, const Vec3& end, float duration);
  static Tween Scale(Transform& target, float end, float duration);

  // --- widgets, through the channels their library registers (see tween_channels.h) ---
  // A widget without that channel is an error and gives an empty handle.
  static Tween Fade(Component& widget, float endAlpha, float duration);
  static Tween Fill(Component& widget, float endAmount, float duration);
  static Tween Tint(Component& widget, const Color& end, float duration);

  // --- anything: a value behind a getter and a setter (float, Vec2, Vec3, Quat or Color) ---
  // The tween dies with owner, so get and set may use what owner owns. An owner outside any world
  // is an error and gives an empty handle.
  template <class T, class Getter, class Setter>
  static Tween To(Object& owner, Getter&& get, Setter&& set, const T& end, float duration);
  // Without an owner, in world: get and set must stay valid until the tween ends or is killed.
  template <class T, class Getter, class Setter>
  static Tween To(World& world, Getter&& get, Setter&& set, const T& end, float duration);

  // Kills every tween owned by target (in target's world); returns how many.
  static int KillAll(const Object& target, bool complete = false);

  // --- shaping (on a dead handle, nothing) ---
  Tween& SetDelay(float seconds);  // counted in the tween's own time
  Tween& SetEase(Ease ease);
  // Real (unscaled) time: the tween runs on while the game is paused or slowed.
  Tween& SetRealTime(bool realTime = true);
  // Kept tweens stay, at their end, after completing, to be restarted or played backwards.
  Tween& SetAutoKill(bool autoKill);
  // Runs each time the tween reaches its end going forward (also on Kill(true)).
  Tween& OnComplete(std::function<void()> callback);

  // --- control ---
  // Stops the tween where it stands, or first jumps it to its end and runs its completion.
  void Kill(bool complete = false);
  // Back to its start values (once it has started) and playing forward again, delay included.
  void Restart();
  void PlayForward();
  // Plays back toward the start values, from wherever it is; it rests there.
  void PlayBackwards();
  void Pause();
  void Play();

  bool IsActive() const;   // not killed, not finished, owner alive
  bool IsPlaying() const;  // active, not paused, not resting at an end (a delay counts as playing)
  float elapsed() const;   // seconds into the tween, delay not counted; 0 on a dead handle
  float duration() const;

  friend bool operator==(const Tween& a, const Tween& b) = default;

 private:
  friend class TweenSystem;
  using Record = detail::TweenRecord;

  Tween(std::uint32_t world, std::uint32_t index, std::uint32_t generation)
      : index_(index), world_(world), generation_(generation) {}

  static Tween StartTransform(Transform& target, detail::TweenProperty property, int axis,
                              const TweenValue& end, float duration);
  static Tween StartCustom(Object& owner, detail::TweenCustomAccess access, const TweenValue& end,
                           float duration);
  static Tween StartCustom(World& world, Object* owner, detail::TweenCustomAccess access,
                           const TweenValue& end, float duration);
  TweenSystem* System() const;
  Record* Get() const;

  // Laid out as an object handle: the record's index, the number of the world's slot table, and
  // a generation unique in the run.
  std::uint32_t index_ : ObjectHandle::kIndexBits = 0;
  std::uint32_t world_ : ObjectHandle::kTableBits = 0;
  std::uint32_t generation_ = 0;  // 0: no tween
};
static_assert(sizeof(Tween) == 8);

// --- templates ---

template <class T, class Getter, class Setter>
Tween Tween::To(Object& owner, Getter&& get, Setter&& set, const T& end, float duration) {
  static_assert(kTweenable<T>, "tweens carry float, Vec2, Vec3, Quat or Color values");
  return StartCustom(owner,
                     detail::TweenAccess<T>{std::forward<Getter>(get), std::forward<Setter>(set)},
                     TweenValue::Of(end), duration);
}

template <class T, class Getter, class Setter>
Tween Tween::To(World& world, Getter&& get, Setter&& set, const T& end, float duration) {
  static_assert(kTweenable<T>, "tweens carry float, Vec2, Vec3, Quat or Color values");
  return StartCustom(world, nullptr,
                     detail::TweenAccess<T>{std::forward<Getter>(get), std::forward<Setter>(set)},
                     TweenValue::Of(end), duration);
}

}  // namespace eng
