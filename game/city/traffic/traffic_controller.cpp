#include "game/city/traffic/traffic_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/city/city_builder.h"
#include "game/city/traffic/traffic_vehicle.h"

namespace game {

namespace {

constexpr float kTiny = 1e-4f;
constexpr float kLookAhead = 6;  // metres along the lane the car steers at
constexpr float kTurnLead = 2;   // a lane's end this near: the car takes its next lane
constexpr int kPlacementTries = 8;

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

bool InView(const eng::Camera* camera, const eng::Vec3& point) {
  if (!camera) return false;
  const eng::Vec3 p = camera->WorldToViewportPoint(point);
  return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

}  // namespace

void TrafficController::SetVehicleCount(int count) {
  count_ = std::clamp(count, 0, kMaxVehicles);
  while (static_cast<int>(cars_.size()) > count_) {
    if (TrafficVehicle* v = cars_.back().vehicle.Get()) world().Destroy(v->gameObject());
    cars_.pop_back();
  }
}

void TrafficController::SetPlayer(eng::Transform& player) { player_ = player; }

void TrafficController::RemoveVehicle(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(cars_.size())) {
    eng::Log::Warning("TrafficController on \"" + gameObject().name() + "\": no vehicle " +
                      std::to_string(listIndex) + " to remove");
    return;
  }
  Park(cars_[static_cast<std::size_t>(listIndex)], kRespawnDelay);
}

void TrafficController::SetStreets(const std::vector<GroundRect>& streets) {
  graph_ = StreetGraph::FromStreets(streets);
  graphReady_ = true;
}

int TrafficController::onStreetCount() const {
  int n = 0;
  for (const Car& car : cars_) {
    const TrafficVehicle* v = car.vehicle.Get();
    n += v && v->onStreet_;
  }
  return n;
}

TrafficVehicle* TrafficController::vehicle(int listIndex) const {
  if (listIndex < 0 || listIndex >= static_cast<int>(cars_.size())) return nullptr;
  return cars_[static_cast<std::size_t>(listIndex)].vehicle.Get();
}

float TrafficController::SpeedOf(int listIndex) const {
  if (listIndex < 0 || listIndex >= static_cast<int>(cars_.size())) return 0;
  return cars_[static_cast<std::size_t>(listIndex)].speed;
}

bool TrafficController::EnsureGraph() {
  if (graphReady_) return !graph_.empty();
  const CityData* data = city ? city->city() : nullptr;
  if (!data) {
    if (!graphWarned_) {
      eng::Log::Error("TrafficController on \"" + gameObject().name() +
                      "\": city is not a built city; no traffic");
      graphWarned_ = true;
    }
    return false;
  }
  SetStreets(data->streets);
  return !graph_.empty();
}

void TrafficController::MakeCars() {
  if (static_cast<int>(cars_.size()) >= count_) return;
  if (!vehicleTemplate) {
    if (!templateWarned_) {
      eng::Log::Error("TrafficController on \"" + gameObject().name() +
                      "\": vehicleTemplate is not set; no traffic");
      templateWarned_ = true;
    }
    return;
  }
  cars_.reserve(static_cast<std::size_t>(count_));
  while (static_cast<int>(cars_.size()) < count_) {
    eng::GameObject* made = eng::Templates::Instantiate(
        world(), vehicleTemplate, transform().position(), eng::Quat::identity, &transform());
    if (!made) return;  // the template library said why
    made->SetName("Vehicle_" + std::to_string(cars_.size()));
    auto* vehicle = made->GetComponent<TrafficVehicle>();
    if (!vehicle) vehicle = &made->AddComponent<TrafficVehicle>();
    vehicle->controller_ = *this;
    vehicle->listIndex_ = static_cast<int>(cars_.size());
    Car car;
    car.vehicle = vehicle;
    car.body = made->GetComponent<eng::Rigidbody>();
    cars_.push_back(car);
    Park(cars_.back(), 0);
    Pen(cars_.back(), static_cast<int>(cars_.size()) - 1);
  }
}

void TrafficController::Park(Car& car, float delay) {
  car.parkedTimer = delay;
  car.speed = 0;
  car.knockTimer = 0;
  if (TrafficVehicle* v = car.vehicle.Get()) v->onStreet_ = false;
}

// A car off the street waits out of the world, still and weightless, each in a place of its own;
// it stays switched on so that bringing it back costs a move, not a rebuild of its body.
void TrafficController::Pen(Car& car, int listIndex) {
  car.penned = true;
  const eng::Vec3 spot{kPenCorner + static_cast<float>(listIndex) * kCarSpacing, kPenDepth,
                       kPenCorner};
  if (TrafficVehicle* v = car.vehicle.Get()) v->transform().SetPosition(spot);
  if (eng::Rigidbody* body = car.body.Get()) {
    body->SetUseGravity(false);
    body->SetPosition(spot);
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

bool TrafficController::PlacementFree(const eng::Vec3& point) const {
  for (const Car& other : cars_) {
    const TrafficVehicle* v = other.vehicle.Get();
    if (!v || !v->onStreet_) continue;
    if ((v->transform().position() - point).SqrMagnitude() < kCarSpacing * kCarSpacing) {
      return false;
    }
  }
  return true;
}

bool TrafficController::Place(Car& car, const eng::Vec3& player, const eng::Camera* camera) {
  TrafficVehicle* v = car.vehicle.Get();
  if (!v) return false;
  eng::Random& random = world().random();
  const int junctions = static_cast<int>(graph_.junctions().size());
  const eng::Vec3 ahead = camera ? Flat(camera->transform().forward()) : eng::Vec3{};
  // The first tries ask for a place ahead of the view, so the car drives into the picture.
  for (int attempt = 0; attempt < 2 * kPlacementTries; ++attempt) {
    const int from = random.Range(0, junctions);
    const auto heading = static_cast<Heading>(random.Range(0, kHeadingCount));
    if (graph_.Next(from, heading) < 0) continue;
    const eng::Vec3 p = graph_.LanePoint(from, heading, random.Range(0.1f, 0.9f));
    const float d = Flat(p - player).Magnitude();
    if (d < spawnMinDistance || d > spawnMaxDistance || InView(camera, p)) continue;
    if (attempt < kPlacementTries && eng::Vec3::Dot(ahead, p - player) < 0) continue;
    if (!PlacementFree(p)) continue;
    car.from = from;
    car.heading = heading;
    car.speed = cruiseSpeed;
    car.knockTimer = 0;
    eng::Transform& t = v->transform();
    t.SetPosition(p);
    t.SetRotation(eng::Quat::LookRotation(HeadingVector(heading)));
    v->onStreet_ = true;
    car.penned = false;
    if (eng::Rigidbody* body = car.body.Get()) {
      body->SetUseGravity(true);
      body->SetPosition(p);
      body->SetRotation(t.rotation());
      car.lastVelocity = HeadingVector(heading) * cruiseSpeed;
      body->SetVelocity(car.lastVelocity);
      body->SetAngularVelocity({});
    }
    return true;
  }
  return false;
}

void TrafficController::Update() {
  if (!EnsureGraph()) return;
  MakeCars();
  const eng::Transform* player = player_.Get();
  if (!player) return;
  const eng::Vec3 at = player->position();
  const eng::Camera* camera = eng::Camera::main(world());
  const float dt = eng::Time::deltaTime(world());
  int placements = 0;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    Car& car = cars_[i];
    TrafficVehicle* v = car.vehicle.Get();
    if (!v) continue;
    if (v->onStreet_) {
      // Behind the ring: off the street, to be placed where the player is going.
      if (Flat(v->transform().position() - at).Magnitude() > despawnDistance) Park(car, 0);
      continue;
    }
    // Removed during the contacts of a step, or left behind: moved off now, outside them.
    if (!car.penned) Pen(car, static_cast<int>(i));
    car.parkedTimer -= dt;
    if (car.parkedTimer > 0 || placements >= kPlacementsPerFrame) continue;
    ++placements;
    Place(car, at, camera);
  }
}

void TrafficController::FixedUpdate() {
  if (graph_.empty()) return;
  const float dt = eng::Time::fixedDeltaTime(world());
  // First every car looks where it is going and what is in its way, then all of them move:
  // who waits for whom is known for all before anyone goes.
  for (Car& car : cars_) {
    const TrafficVehicle* v = car.vehicle.Get();
    car.steering = v && v->onStreet_ && Steer(car, dt);
  }
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    Car& car = cars_[i];
    if (!car.steering) continue;
    const bool wait = car.held || (car.waitsOn >= 0 && !LeadsARingOfWaits(static_cast<int>(i)));
    Drive(car, wait, dt);
  }
}

void TrafficController::TurnAtJunction(Car& car, float carHeight) {
  const int at = graph_.Next(car.from, car.heading);
  if (at < 0) return;
  // Over a crossing the hero stands on, a car goes straight on where it can: a turn would swing
  // it into him before he was ever in its way.
  if (HeroOnJunction(at, carHeight) && graph_.Next(at, car.heading) >= 0) {
    car.from = at;
    return;
  }
  // Any way on but back; back only at a dead end.
  Heading options[kHeadingCount];
  int count = 0;
  for (int h = 0; h < kHeadingCount; ++h) {
    const auto heading = static_cast<Heading>(h);
    if (heading != Opposite(car.heading) && graph_.Next(at, heading) >= 0) {
      options[count++] = heading;
    }
  }
  car.heading = count > 0 ? options[world().random().Range(0, count)] : Opposite(car.heading);
  car.from = at;
}

namespace {

// Whether point is in the way of something at position facing forward (flat, unit).
bool InLaneAhead(const eng::Vec3& position, const eng::Vec3& forward, const eng::Vec3& point,
                 float height) {
  const eng::Vec3 d = point - position;
  const float along = eng::Vec3::Dot(d, forward);
  if (along <= 0 || along > TrafficController::kStopAhead || std::fabs(d.y) > height) {
    return false;
  }
  return (Flat(d) - forward * along).Magnitude() < TrafficController::kLaneHalfWidth;
}

}  // namespace

bool TrafficController::HeroInTheWay(const eng::Vec3& position, const eng::Vec3& forward) const {
  const eng::Transform* player = player_.Get();
  return player && InLaneAhead(position, forward, player->position(), kHeroReach);
}

int TrafficController::CarInTheWay(const Car& car, const eng::Vec3& position,
                                   const eng::Vec3& forward) const {
  int nearest = -1;
  float nearestAlong = 0;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    const Car& other = cars_[i];
    if (&other == &car) continue;
    const TrafficVehicle* v = other.vehicle.Get();
    if (!v || !v->onStreet_) continue;
    const eng::Vec3 p = v->transform().position();
    if (!InLaneAhead(position, forward, p, kCarReach)) continue;
    const float along = eng::Vec3::Dot(p - position, forward);
    if (nearest < 0 || along < nearestAlong) {
      nearest = static_cast<int>(i);
      nearestAlong = along;
    }
  }
  return nearest;
}

// Cars nosed into each other's way (turning across each other on a crossing, or a ring of them
// round it) would each wait for the next for good. Following who waits for whom from this car:
// when the chain comes back to it, the car first in the list among them goes, the rest wait.
bool TrafficController::LeadsARingOfWaits(int listIndex) const {
  int lowest = listIndex;
  int at = cars_[static_cast<std::size_t>(listIndex)].waitsOn;
  for (std::size_t steps = 0; at >= 0 && steps < cars_.size(); ++steps) {
    if (at == listIndex) return lowest == listIndex;
    lowest = std::min(lowest, at);
    at = cars_[static_cast<std::size_t>(at)].waitsOn;
  }
  return false;
}

bool TrafficController::HeroOnJunction(int junction, float carHeight) const {
  const eng::Transform* player = player_.Get();
  if (!player || junction < 0 || junction >= static_cast<int>(graph_.junctions().size())) {
    return false;
  }
  const eng::Vec3 centre = graph_.junctions()[static_cast<std::size_t>(junction)].position;
  const eng::Vec3 hero = player->position();
  return std::fabs(hero.y - carHeight) <= kHeroReach &&
         std::fabs(hero.x - centre.x) <= kJunctionHalfWidth &&
         std::fabs(hero.z - centre.z) <= kJunctionHalfWidth;
}

// A car keeps off a junction the hero stands on. Turning there it would find him in its way
// too late to stop and run into him, and cars stopped all round him on the crossing would wall
// him in; waiting at the edge, they leave him the way out along every street.
bool TrafficController::WaitsAtJunction(const Car& car, const eng::Vec3& position) const {
  const int next = graph_.Next(car.from, car.heading);
  if (!HeroOnJunction(next, position.y)) return false;
  // With its front already on the crossing, the car drives on (stopping only for the hero in
  // its path).
  const eng::Vec3 junction = graph_.junctions()[static_cast<std::size_t>(next)].position;
  const float toGo = eng::Vec3::Dot(junction - position, HeadingVector(car.heading));
  const float edge = kJunctionHalfWidth + kCarHalfLength;
  return toGo > edge && toGo < edge + kStopAhead;
}

bool TrafficController::Steer(Car& car, float dt) {
  car.waitsOn = -1;
  car.held = false;
  eng::Rigidbody* body = car.body.Get();
  if (!body) return false;
  // Something pushed the car since the last step (the chase car, a blast): let it roll.
  if (car.knockTimer <= 0 && Flat(body->velocity() - car.lastVelocity).Magnitude() > kKnockSpeed) {
    car.knockTimer = kKnockSeconds;
  }
  if (car.knockTimer > 0) {
    car.knockTimer -= dt;
    car.lastVelocity = body->velocity();
    car.speed = Flat(car.lastVelocity).Magnitude();
    return false;
  }
  const eng::Vec3 position = body->position();
  const eng::Vec3 end = graph_.LanePoint(car.from, car.heading, 1);
  if (eng::Vec3::Dot(end - position, HeadingVector(car.heading)) < kTurnLead) {
    TurnAtJunction(car, position.y);
  }
  // Steer at a point a little way along the lane, from the car's place projected onto it: a
  // pushed car finds its way back, and a turn cuts the junction's corner.
  const eng::Vec3 dir = HeadingVector(car.heading);
  const eng::Vec3 start = graph_.LanePoint(car.from, car.heading, 0);
  const float along = eng::Vec3::Dot(position - start, dir);
  eng::Vec3 toward = Flat(start + dir * (along + kLookAhead) - position);
  const float m = toward.Magnitude();
  toward = m > kTiny ? toward * (1 / m) : dir;

  car.toward = toward;
  car.held = HeroInTheWay(position, toward) || WaitsAtJunction(car, position);
  car.waitsOn = CarInTheWay(car, position, toward);
  return true;
}

void TrafficController::Drive(Car& car, bool wait, float dt) {
  eng::Rigidbody* body = car.body.Get();
  if (!body) return;
  const eng::Vec3 toward = car.toward;
  const float target = wait ? 0 : cruiseSpeed;
  const float rate = target < car.speed ? kBraking : kAcceleration;
  car.speed = car.speed < target ? std::min(target, car.speed + rate * dt)
                                 : std::max(target, car.speed - rate * dt);
  const eng::Vec3 velocity = body->velocity();
  car.lastVelocity = toward * car.speed + eng::Vec3{0, std::min(velocity.y, 0.0f), 0};
  body->SetVelocity(car.lastVelocity);
  body->SetAngularVelocity({});
  body->SetRotation(eng::Quat::LookRotation(toward));
}

}  // namespace game

SF_REGISTER(game::TrafficController, "Game.TrafficController", SF_BASES(eng::Component));
