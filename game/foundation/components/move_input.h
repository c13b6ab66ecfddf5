#pragma once
// The joystick as objects that lean with it read it, and the input lock as the UI shell sets it,
// without the input library: the touch input component implements IMoveInput and posts itself
// while it lives.
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace eng {
class Component;
}

namespace game {

class IMoveInput {
 public:
  // x forward, y sideways, each -1..1.
  virtual eng::Vec2 MoveVector() const = 0;
  // While locked the hero takes no move, look or button input.
  virtual void LockInput(bool locked) = 0;
  virtual bool InputLocked() const = 0;

  // The one posted in world, or null (none posted, or it was destroyed).
  static IMoveInput* Current(const eng::World& world);
  // Posts input in world; the component must implement IMoveInput. Null clears the post.
  static void Post(eng::World& world, eng::Component* input);

 protected:
  ~IMoveInput() = default;
};

}  // namespace game
