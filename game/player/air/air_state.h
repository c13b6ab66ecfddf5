#pragma once
// Base of the airborne moves that steer lightly with the stick: the jumps, the fall and the dives.
// Each physics step gravity, then the air steering; each frame the horizontal speed cap and the
// slow air turn of the model; a contact may catch a climbable wall.
#include "engine/data/register_type.h"
#include "game/player/states/locomotion.h"

namespace game {

class AirState : public Locomotion {
  SF_TYPE(AirState)

  float airControl = 0;            // factor of the steering force
  float maxOffGroundVelocity = 0;  // cap of the horizontal speed

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("airControl", airControl);
    v("maxOffGroundVelocity", maxOffGroundVelocity);
  }

  void Move(eng::Transform& player) override;
  void SpeedControl() override;
  void RotateModel(eng::Transform& model) override;
  void CollisionEnter(const eng::Collision& collision) override;

 protected:
  virtual float SteeringClamp() const { return 0.3f; }
  virtual bool CatchesWalls() const { return true; }
};

}  // namespace game
