#pragma once
// Something World::Instantiate can make copies of: an object template from the data, or a copy of
// a live object. Build makes the tree without running any hook (AddComponentUnawakened); the
// world places it and wakes it.

namespace eng {

class GameObject;
class Transform;
class World;

class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  // parent nullptr: a root of the active scene.
  virtual GameObject& Build(World& world, Transform* parent) const = 0;
};

}  // namespace eng
