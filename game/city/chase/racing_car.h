#pragma once
// The runaway car of the chase missions: drives its route's loop at speed, turning toward the
// next waypoint, and lets the hero zip onto it while canZip holds. The hero riding it brakes it
// (Decelarate each frame while the pull is held) to a stop, or lets it get away. Traffic it runs
// into is pushed aside.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/off_screen_target.h"
#include "game/city/route/route.h"
#include "game/foundation/shell/car_zip.h"

namespace game {

class RacingCar : public eng::Component, public IZipCar {
  SF_TYPE(RacingCar)

  static constexpr float kTrafficPush = 300;  // impulse given to a traffic car it hits
  static constexpr float kBrakeRate = 9;      // m/s lost per second of braking
  static constexpr float kTurnSeconds = 1;
  static constexpr float kArrival = 1;  // metres from a waypoint that count as reaching it

  eng::Ref<Route> route;
  eng::Ref<eng::GameObject> body;
  eng::Ref<eng::Transform> bodyWebPoint;
  eng::Ref<eng::Transform> leftWebPoint;
  eng::Ref<eng::Transform> rightWebPoint;
  eng::Ref<eng::OffScreenTarget> target;
  eng::Ref<SideWalkWaypoint> currentWaypont;
  float baseSpeed = 30;
  float speed = 0;
  eng::Event<> carStopped;
  eng::Ref<eng::ParticleSystem> smokeWheelLeft;
  eng::Ref<eng::ParticleSystem> smokeWheelRight;
  eng::Ref<eng::AudioSource> brakeSound;
  bool escaped = false;
  bool canZip = true;

  template <class V>
  void Fields(V& v) {
    v("route", route);
    v("body", body);
    v("bodyWebPoint", bodyWebPoint);
    v("leftWebPoint", leftWebPoint);
    v("rightWebPoint", rightWebPoint);
    v("target", target);
    v("baseSpeed", baseSpeed);
    v("smokeWheelLeft", smokeWheelLeft);
    v("smokeWheelRight", smokeWheelRight);
    v("brakeSound", brakeSound);
    v("canZip", canZip);
  }

  bool CanZip() const override { return canZip; }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  // Braking, each frame it is held: brake sound and smoke on, 9 m/s less per second, not below 0.
  void Decelarate();
  void NotDecelarate();
  // Standing still: speed 0, carStopped raised.
  void Stop();
  // The finishing move tears the body open: the body part shows.
  void Yoink();

 private:
  void SetSmoke(bool on);

  eng::Tween turn_;
};

}  // namespace game
