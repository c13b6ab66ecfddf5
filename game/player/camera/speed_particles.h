#pragma once
// What the camera rig needs of the player's particle manager: the speed streaks on or off.
namespace game {

class ISpeedParticles {
 public:
  virtual void SetSpeedParticle(bool on) = 0;

 protected:
  ~ISpeedParticles() = default;
};

}  // namespace game
