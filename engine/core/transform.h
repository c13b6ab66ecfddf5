#pragma once
// Position, rotation and scale of a game object, relative to its parent, and its place in the
// hierarchy. Every game object has exactly one, created with it. World values are cached and
// recomputed only after a change above them (a dirty node has only dirty descendants, so marking
// stops early).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

enum class Space { World, Self };

class Transform;

// Hears when a transform's world pose may have changed: the first set on it or above it, or the
// first reparent, after its world pose was last read; and every layer change of its object. A
// watcher that wants to hear of the next change reads the pose (or changeStamp) when it acts on
// this one. TransformChanged must not change any transform.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform final : public Component {
 public:
  // --- local pose ---
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // --- world pose ---
  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
  // The world scale, ignoring any skew from rotated non-uniform parents.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward; }
  Vec3 right() const { return rotation() * Vec3::right; }
  Vec3 up() const { return rotation() * Vec3::up; }
  // Turns so that forward points along direction; a zero direction leaves the rotation.
  void SetForward(const Vec3& direction);

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  // Moving under a descendant (or self) is refused with an error. worldPositionStays keeps the
  // world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;  // out of range throws std::out_of_range
  // A direct child by name, or a path of names "a/b/c"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform& root();
  // True for this transform itself and for anything below parent.
  bool IsChildOf(const Transform& parent) const;

  // --- conversions ---
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(const Vec3& localPoint) const;
  Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
  Vec3 TransformDirection(const Vec3& localDirection) const { return rotation() * localDirection; }
  Vec3 InverseTransformDirection(const Vec3& worldDirection) const;

  // --- motion ---
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3::up);
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3::up) {
    LookAt(target.position(), worldUp);
  }
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
  void Translate(const Vec3& translation, Space relativeTo = Space::Self);

  const std::vector<Transform*>& children() const { return children_; }

  // A number that differs from every value it returned before once the world pose may have
  // changed: by a set on this transform, on an ancestor, or by a reparent. Reading it (or the
  // world pose) never changes it otherwise, so a consumer that keeps the last value it saw can
  // skip an unmoved transform with one comparison. Only comparisons on one transform mean
  // anything; stamps of different transforms are unrelated.
  std::uint64_t changeStamp() const {
    UpdateWorld();
    return stamp_;
  }

  // A watcher hears of this transform's changes until it is removed; it must be removed before
  // either of them goes away. Adding one that is already there does nothing.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);
  // Tells every watcher now, whatever the pose (the object's layer changed).
  void NotifyWatchers() const;

 private:
  friend class World;
  friend class GameObject;

  Transform() = default;
  void MarkDirty();
  void UpdateWorld() const;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watchers_ = nullptr;

  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one;
  mutable bool dirty_ = true;
  // Bumped where the world values are recomputed: every change marks this transform and all
  // below it dirty already, so the stamp costs no walk of its own.
  mutable std::uint64_t stamp_ = 0;
};

}  // namespace eng
