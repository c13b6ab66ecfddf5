#pragma once
// Keeps the hero from snagging on street props while a slingshot flight is under way. The launch
// switches collisions between the hero's layer and "Props" off (the switch is world-wide); they
// come back at the first move that ends the flight: a landing or any ground move, a climb, a swim
// or water skate, a hit reaction or grab, or the exit of a swing (a swing keeps them off while it
// lasts and restores them itself). The guard sits on the state machine's object and watches only
// while a flight is pending. Other moves may end a flight early by calling the operation
// "RestorePropsCollision" on that object, which needs nothing of this library.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class PlayerStateBase;
class StateMachineController;

class PropsCollisionGuard : public eng::Component {
  SF_TYPE(PropsCollisionGuard)

  template <class V>
  void Fields(V& v) {
    (void)v;
  }

  // The guard of the hero's state machine, made there on first use.
  static PropsCollisionGuard& Of(StateMachineController& machine);

  void Awake() override;
  void LateUpdate() override;

  // Collisions with props off until the flight ends.
  void BeginFlight();
  // Collisions with props back on, when a flight left them off.
  void RestorePropsCollision();
  bool flightPending() const { return pending_; }

  // Whether a move, once current, ends a flight.
  bool EndsFlight(const StateMachineController& machine, const PlayerStateBase* state) const;

 private:
  void SetPropsCollision(bool collide) const;

  bool pending_ = false;
};

}  // namespace game
