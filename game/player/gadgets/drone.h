#pragma once
// What every drone shares: released from its anchor in the hero's hierarchy it works on its own,
// detached, for a fixed time of game time and then goes back, inactive, under the anchor. A drone
// released again while it is out starts its full time over from the new release.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"

namespace game {

class Drone : public eng::Component {
  SF_TYPE(Drone)

  static constexpr float kLifeSeconds = 10;
  static constexpr float kMoveSeconds = 2;  // back to the anchor

  eng::Ref<eng::Transform> anchor;  // the parent when enabled: where the drone returns
  eng::Tween move;                  // the running move back to the anchor

  void OnEnable() override;
  void OnDisable() override;

  // A release while the drone is out: it jumps to position and works its full time again.
  void Rerelease(const eng::Vec3& position);
  bool working() const;

 protected:
  // Moves toward the anchor's current position, facing lookPoint over lookSeconds.
  void ReturnToAnchor(const eng::Vec3& lookPoint, float lookSeconds);
  void StopTweens();

  eng::Tween look_;

 private:
  void StartLife();
  eng::Routine Life();

  eng::RoutineHandle life_;
  bool anchored_ = false;  // an anchor was found: its loss means the hero is gone
};

}  // namespace game
