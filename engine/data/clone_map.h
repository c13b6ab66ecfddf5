#pragma once
// While an object tree is cloned, references that point inside the original tree are moved onto
// the matching clones; references to anything outside it stay as they are.
namespace eng {

class GameObject;
class Component;

class CloneMap {
 public:
  virtual ~CloneMap() = default;
  // The clone of original, or original itself when it is outside the cloned tree.
  virtual GameObject* Map(GameObject* original) const = 0;
  virtual Component* Map(Component* original) const = 0;
};

}  // namespace eng
