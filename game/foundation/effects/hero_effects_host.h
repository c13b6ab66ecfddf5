#pragma once
// What the hero's effects need of the player, whose types live in the player's own library: the
// body's speed, the hand bones of the animator now driven for the player, and the effect objects
// of the selected hero model. A component on the player root implements it; every answer may be
// null while no model is selected.
#include "engine/math/vec3.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class IHeroEffectsHost {
 public:
  enum class Side { Left = 0, Right = 1 };

  virtual eng::Vec3 BodyVelocity() const = 0;
  virtual eng::Transform* HandBone(Side side) const = 0;
  virtual eng::GameObject* UltimateEffect() const = 0;
  virtual eng::ParticleSystem* FeetEffect(Side side) const = 0;

 protected:
  ~IHeroEffectsHost() = default;
};

}  // namespace game
