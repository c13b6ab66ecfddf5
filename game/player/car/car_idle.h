#pragma once
// The hero riding on the runaway car's roof, entered from the zip that lands on its zip point.
// The stick does nothing here; jump and swing leave the car, dodge dodges off it, and the attack
// button starts the finishing move: webs to both sides of the car, then holding attack brakes it
// to a stop. A finishing move that takes longer than pullTimeLimit lets the car get away.
//
// The hero is held on the car's zip point each step rather than parented to it: a car destroyed
// under him must not take his objects with it, and he walks on from where it was.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "game/city/chase/racing_car.h"
#include "game/player/states/locomotion.h"
#include "game/player/web/web.h"
#include "game/player/zip/car_ride_state.h"

namespace game {

class CarIdle : public Locomotion, public ICarRideState {
  SF_TYPE(CarIdle)

  static constexpr float kRideHeight = 1;  // metres above the zip point
  static constexpr float kModelTurnSeconds = 0.2f;
  static constexpr float kRideSlerpSpeed = 2;
  static constexpr float kWalkSlerpSpeed = 5;
  static constexpr float kPullFov = 50;
  static constexpr float kStoppedSpeed = 1;  // m/s: at or below this the car has stopped
  static constexpr float kLeapAhead = 10;    // the swing looks for ground this far ahead
  static constexpr float kLeapProbe = 20;    // ...and this far below
  static constexpr float kLeapHeight = 90;   // above this a gap below launches a leap
  static constexpr float kLeapImpulse = 70;
  static constexpr float kYoinkTimeScale = 0.5f;
  static constexpr float kSlowTimeScale = 0.2f;

  bool jump = false;
  bool swing = false;
  bool attack = false;
  bool dodge = false;
  eng::Ref<Web> webPrefab;
  eng::ClipTransition idleAnim;
  eng::ClipTransition finishAnim;
  std::vector<eng::Vec3> pos;
  bool finishing = false;
  int finishPosIndex = 0;
  bool pulling = false;
  eng::Ref<Web> webThrow;
  eng::Ref<Web> webHold1;
  eng::Ref<Web> webHold2;
  eng::Ref<RacingCar> car;
  eng::Ref<eng::Transform> carTransform;
  float pullTimeLimit = 20;
  float pullTimer = 0;

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("idleAnim", idleAnim);
    v("finishAnim", finishAnim);
    v("pos", pos);
    v("pullTimeLimit", pullTimeLimit);
  }

  void SetCarTransform(eng::Transform* carPoint) override { carTransform = carPoint; }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;
  void GetInput() override;

  // The finishing move's events.
  void WebLeft();
  void WebRight();
  void Pull();
  void WebYoink();
  void SlowTime();
  void Yoink();
  void StopYoink();

 private:
  bool IsCurrent() const;
  bool Change(eng::Ref<PlayerStateBase> StatesRef::*state);
  bool Change(PlayerStateBase* state);
  void HoldOnCar();
  void Play(const eng::ClipTransition& clip, bool withEvents);
  Web* MakeWeb(HandSide side, eng::Transform* to);
  void SetFinishTimeScale(float scale);

  eng::Tween modelTurn_;
  bool timeChanged_ = false;  // the finishing move slowed time and has not set it back
  bool onCar_ = false;        // entered with a car under him, not yet left
  eng::Vec3 rideSpot_;        // where he is held, in the zip point's own space
};

}  // namespace game
