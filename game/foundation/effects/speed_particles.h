#pragma once
// The speed streaks on or off: what the camera rig asks of the player's particle manager
// (VFXManager implements it).
namespace game {

class ISpeedParticles {
 public:
  virtual void SetSpeedParticle(bool on) = 0;

 protected:
  ~ISpeedParticles() = default;
};

}  // namespace game
