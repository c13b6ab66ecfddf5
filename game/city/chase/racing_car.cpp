/*
 * Drives the car from waypoint to waypoint and handles its braking and its hits on traffic. Start
 * picks a random node of the route and puts the car there; each Update then moves it toward that
 * node's next and steps on when it is near enough. Update reads speed every frame, so Decelarate
 * slows the car simply by lowering it, and Stop ends the motion by setting it to 0.
 */
#include "game/city/chase/racing_car.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/math/quat.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/components/traffic.h"

namespace game {

namespace {

// Below this length a vector is taken as zero, as it gives no usable direction.
constexpr float kTiny = 1e-5f;

}  // namespace

void RacingCar::Start() {
  speed = baseSpeed;
  // Without a route this stays null, so the car keeps its placed position and Update does nothing.
  currentWaypont = route ? route->GetRandomWaypoint() : nullptr;
  if (const SideWalkWaypoint* at = currentWaypont.Get()) {
    transform().SetPosition(at->transform().position());
  }
  escaped = false;
  canZip = true;
}

void RacingCar::Update() {
  const SideWalkWaypoint* at = currentWaypont.Get();
  SideWalkWaypoint* next = at ? at->next.Get() : nullptr;
  if (!next) return;  // no route, or a route of one node: nowhere to drive
  eng::Transform& self = transform();
  const eng::Vec3 to = next->transform().position() - self.position();
  const eng::Vec3 flat{to.x, 0, to.z};
  // Only the horizontal part sets the heading, so the car stays level on a slope. Right above or
  // below the waypoint there is no heading, and the last turn goes on.
  if (flat.SqrMagnitude() > kTiny * kTiny) {
    // One turn at a time toward the waypoint: the newest aim wins, as it would anyway.
    turn_.Kill();
    turn_ = eng::Tween::Rotate(self, eng::Quat::LookRotation(flat), kTurnSeconds);
  }
  const float distance = to.Magnitude();
  // Dividing by distance makes the step speed times frame time, whatever the distance: 30 m/s over
  // 0.02 s moves 0.6 m. The guard avoids dividing by zero.
  if (distance >= kTiny)
    self.SetPosition(self.position() + to * (speed * eng::Time::deltaTime(world()) / distance));
  // Measured again after the step, so an arrival counts in the same frame and the next Update aims
  // at the following node.
  if ((next->transform().position() - self.position()).Magnitude() < kArrival) {
    currentWaypont = next;
  }
}

void RacingCar::OnCollisionEnter(const eng::Collision& collision) {
  if (!collision.gameObject || !collision.rigidbody) return;
  // The vehicle component may sit above the object that was hit, so its parents are searched too.
  if (!collision.gameObject->GetComponentInParent<ITrafficVehicle>(true)) return;
  eng::Rigidbody& other = *collision.rigidbody;
  const eng::Vec3 push = transform().forward() * kTrafficPush;
  other.AddForce(push, eng::ForceMode::Impulse);
  // At the contact, not the centre: a car hit at its corner spins away.
  const eng::Vec3 arm = collision.contact.point - other.position();
  // A hit in line with the body's position gives no turn. With the push of 300 along z and the
  // contact 1 m off along x, the torque is -300 about y.
  other.AddTorque(eng::Vec3::Cross(arm, push), eng::ForceMode::Impulse);
}

void RacingCar::Decelarate() {
  if (eng::AudioSource* sound = brakeSound.Get(); sound && !sound->isPlaying()) sound->Play();
  SetSmoke(true);
  // From the default 30 a held brake reaches 0 after about 3.3 seconds. That alone does not raise
  // carStopped; Stop does.
  speed = std::max(0.0f, speed - kBrakeRate * eng::Time::deltaTime(world()));
}

void RacingCar::NotDecelarate() {
  if (eng::AudioSource* sound = brakeSound.Get()) sound->Stop();
  SetSmoke(false);
}

// The event comes last, so listeners find the speed at 0 and the brake effects already off.
void RacingCar::Stop() {
  NotDecelarate();
  speed = 0;
  carStopped.Raise();
}

void RacingCar::Yoink() {
  if (eng::GameObject* part = body.Get()) part->SetActive(true);
}

void RacingCar::SetSmoke(bool on) {
  for (const eng::Ref<eng::ParticleSystem>& ref : {smokeWheelLeft, smokeWheelRight}) {
    eng::ParticleSystem* smoke = ref.Get();
    if (!smoke) continue;
    if (on) {
      smoke->gameObject().SetActive(true);
      if (!smoke->isPlaying()) smoke->Play();
    } else {
      smoke->Stop();
    }
  }
}

}  // namespace game

SF_REGISTER(game::RacingCar, "Game.RacingCar", SF_BASES(eng::Component));
