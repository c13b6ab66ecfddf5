/*
 * Stores a local pose per transform and derives the world pose from it on demand. Local setters
 * write their field and call MarkDirty, which flags the subtree and tells watchers; world readers
 * call UpdateWorld, which refreshes the ancestors first. World-space setters convert into the
 * parent's space and then use the local setters. Changes of parent and sibling order are checked
 * here where needed and handed to World.
 */
#include "engine/core/transform.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// A zero divisor gives 0, not infinity or NaN, so a parent flattened on one axis can't spoil its
// children: (6, 4, 2) by (2, 0, 1) gives (3, 0, 2).
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }

Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

}  // namespace

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation_ = rotation;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  MarkDirty();
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(const Vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// World rotation is parent * local, so the parent's inverse goes on the left to get local back.
void Transform::SetRotation(const Quat& rotation) {
  SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * rotation : rotation);
}

// Both conversions read only the parent, so their order doesn't affect the pose. The second
// MarkDirty stops at once unless a watcher read the pose in between, so watchers usually hear
// once.
void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetForward(const Vec3& direction) {
  if (direction.SqrMagnitude() < Vec3::kNormalizeEpsilon * Vec3::kNormalizeEpsilon) return;
  SetRotation(Quat::LookRotation(direction, Vec3::up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject& self = gameObject();
  // IsChildOf is true for the transform itself, so one test refuses both self and descendants. A
  // loop of parents would make root() and other walks up parent_ endless.
  if (parent && (&parent->world() != &world() || parent->IsChildOf(*this))) {
    Log::Error("'" + self.name() + "' cannot move under '" + parent->gameObject().name() +
               "': that is itself, below it or in another world");
    return;
  }
  if (self.destroying_ || (parent && parent->gameObject().destroying_)) {
    Log::Warning("'" + self.name() + "' cannot change parent while it or the parent is destroyed");
    return;
  }
  // World values are read before any local field changes. The writes skip MarkDirty, so refreshing
  // the cache rests on Reparent below. World scale 3 under a parent of scale 2 becomes local 1.5;
  // on an axis where the parent's scale is 0 the world pose can't be kept.
  if (worldPositionStays) {
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    localRotation_ = parent ? Quat::Inverse(parent->rotation()) * r : r;
    localScale_ = parent ? SafeDivide(s, parent->lossyScale()) : s;
  }
  world().Reparent(*this, parent);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("child index " + std::to_string(index) + " of '" + gameObject().name() +
                            "' (has " + std::to_string(childCount()) + ")");
  }
  return *children_[static_cast<std::size_t>(index)];
}

// Takes the first child that matches each name and never backtracks: with two children "a" of
// which only the second has "b", "a/b" gives nullptr. Empty names are skipped, so "/a//b" equals
// "a/b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  // A path that is empty or only slashes names nothing, so it gives nullptr rather than this
  // transform.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = parent_ ? &parent_->children_ : nullptr;
  if (siblings) {
    for (std::size_t i = 0; i < siblings->size(); ++i) {
      if ((*siblings)[i] == this) return static_cast<int>(i);
    }
    return 0;
  }
  const auto& roots = gameObject().scene().roots();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i] == &gameObject()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) { world().MoveSibling(*this, index); }

// The largest 32-bit int, which relies on the index being clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(0x7fffffff); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &parent) return true;
  }
  return false;
}

Mat4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, localPoint);
}

// Undoes TransformPoint in reverse order: move, turn, then scale. For an unrotated transform at x
// = 10 with scale 2, world x = 16 gives (16 - 10) / 2 = 3.
Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
  UpdateWorld();
  return SafeDivide(Quat::Inverse(worldRotation_) * (worldPoint - worldPosition_), worldScale_);
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
  return Quat::Inverse(rotation()) * worldDirection;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - position();
  if (direction.SqrMagnitude() < Vec3::kNormalizeEpsilon * Vec3::kNormalizeEpsilon) return;
  SetRotation(Quat::LookRotation(direction, worldUp));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat turn = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float angleDegrees, Space relativeTo) {
  const Quat turn = Quat::AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

// Self applies rotation but not scale, so moving by 1 covers one world unit even at scale 2.
void Transform::Translate(const Vec3& translation, Space relativeTo) {
  SetPosition(position() +
              (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

// The list runs through the watchers' own single link, so a watcher can be on one transform at a
// time. Adding it twice would make the list loop, hence the scan.
void Transform::AddWatcher(TransformWatcher& watcher) {
  for (const TransformWatcher* w = watchers_; w; w = w->nextWatcher_) {
    if (w == &watcher) return;
  }
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_) {
    if (*at == &watcher) {
      *at = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

void Transform::NotifyWatchers() const {
  for (TransformWatcher* w = watchers_; w;) {
    // Read before the call, because a watcher that removes itself there clears its link.
    TransformWatcher* next = w->nextWatcher_;
    w->TransformChanged();
    w = next;
  }
}

void Transform::MarkDirty() {
  if (dirty_) return;  // everything below is dirty already, and its watchers have heard
  // Set before the watchers run, so one that reads the pose gets a fresh value. That read cleans
  // this node again, but the children are still marked below.
  dirty_ = true;
  NotifyWatchers();
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent must be clean before this node is; a clean node under a dirty parent would be
    // missed when MarkDirty stops early at that parent.
    parent_->UpdateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    // The parent's rotation and scale place the child, not its own: parent at x = 10 with scale 2
    // and local x = 3 give 10 + 2 * 3 = 16.
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // Counts recomputes, not sets: several sets between two reads raise it by one.
  ++stamp_;
  dirty_ = false;
}

}  // namespace eng
