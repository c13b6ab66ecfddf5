#pragma once
// The city's traffic: a fixed number of cars that drive the streets in their lanes and turn at
// random at the junctions, kept in a ring around the player. A car is placed out of the main
// camera's view between spawnMinDistance and spawnMaxDistance from the player (ahead of the
// view when it can be), and taken off the street again once it is farther than
// despawnDistance, to be placed anew. Cars stop for the player standing in their lane and for
// the car ahead of them (of two cars in each other's way, the one first in the list goes), and wait
// at the edge of a junction while he stands on it (one already on it goes straight over); a car hit
// hard (the chase car's push) coasts a moment before it drives on.
//
// The scene keeps the controller switched off; AssignPlayer gives it its vehicle count and the
// player and switches it on. The cars are made once, when it first runs, from vehicleTemplate,
// and live below its object; a frame only walks them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "game/city/traffic/street_graph.h"
#include "game/foundation/components/traffic.h"

namespace eng {
class Camera;
class Rigidbody;
}  // namespace eng

namespace game {

class CityBuilder;
class TrafficVehicle;

class TrafficController : public eng::Component, public ITrafficSimulation {
  SF_TYPE(TrafficController)

  static constexpr int kMaxVehicles = 200;
  static constexpr float kStopAhead = 9;          // metres ahead a car looks for the hero or a car
  static constexpr float kLaneHalfWidth = 1.8f;   // what counts as in the lane
  static constexpr float kHeroReach = 2.5f;       // the hero this far above or below is in the way
  static constexpr float kCarReach = 3;           // and a car this far
  static constexpr float kJunctionHalfWidth = 6;  // half a street: a junction is this square
  static constexpr float kCarHalfLength = 2.2f;   // from a car's middle to its front
  static constexpr float kAcceleration = 5;       // m/s^2
  static constexpr float kBraking = 14;           // m/s^2
  static constexpr float kKnockSeconds = 2;       // coasting after a hard hit
  static constexpr float kKnockSpeed = 1;         // velocity change of a push, m/s
  static constexpr float kRespawnDelay = 2;       // seconds off the street after a removal
  static constexpr float kCarSpacing = 14;        // no car is placed nearer than this to another
  static constexpr int kPlacementsPerFrame = 4;
  static constexpr float kPenCorner = -20000;  // where cars off the street wait
  static constexpr float kPenDepth = -500;

  eng::Ref<CityBuilder> city;
  eng::TemplateRef vehicleTemplate;
  float cruiseSpeed = 11;  // m/s
  float spawnMinDistance = 70;
  float spawnMaxDistance = 140;
  float despawnDistance = 170;

  template <class V>
  void Fields(V& v) {
    v("city", city);
    v("vehicleTemplate", vehicleTemplate);
    v("cruiseSpeed", cruiseSpeed);
    v("spawnMinDistance", spawnMinDistance);
    v("spawnMaxDistance", spawnMaxDistance);
    v("despawnDistance", despawnDistance);
  }

  // Counts outside 0..kMaxVehicles are brought into it. Cars already made beyond a smaller count
  // are destroyed; more are made when the controller next runs.
  void SetVehicleCount(int count) override;
  void SetPlayer(eng::Transform& player) override;
  // Takes the car off the street at once; it is placed anew, away from the player's view, after
  // kRespawnDelay. An index outside the list is ignored with a warning.
  void RemoveVehicle(int listIndex) override;

  // The streets to drive, when the scene has no city builder (tests, small scenes).
  void SetStreets(const std::vector<GroundRect>& streets);
  const StreetGraph& graph() const { return graph_; }

  int vehicleCount() const { return count_; }
  int madeCount() const { return static_cast<int>(cars_.size()); }
  int onStreetCount() const;
  TrafficVehicle* vehicle(int listIndex) const;
  float SpeedOf(int listIndex) const;

  void Update() override;
  void FixedUpdate() override;

 private:
  struct Car {
    eng::Ref<TrafficVehicle> vehicle;
    eng::Ref<eng::Rigidbody> body;
    int from = -1;  // junction the current lane leaves
    Heading heading = Heading::East;
    float speed = 0;
    float knockTimer = 0;
    float parkedTimer = 0;   // seconds before it may be placed again
    eng::Vec3 lastVelocity;  // what the last step set; a jump from it is a push
    bool penned = false;     // waiting out of the world
    // What the car found this step, before any car moved.
    bool steering = false;  // it drives itself (not coasting, not off the street)
    bool held = false;      // by the hero in its way or on the crossing ahead
    int waitsOn = -1;       // the nearest car in its way
    eng::Vec3 toward;       // where it steers
  };

  bool EnsureGraph();
  void MakeCars();
  void Park(Car& car, float delay);
  void Pen(Car& car, int listIndex);
  bool Place(Car& car, const eng::Vec3& player, const eng::Camera* camera);
  bool PlacementFree(const eng::Vec3& point) const;
  // Turns at a junction and finds the way ahead and what is in it; false when the car does not
  // drive itself this step (coasting after a push).
  bool Steer(Car& car, float dt);
  void Drive(Car& car, bool wait, float dt);
  bool HeroInTheWay(const eng::Vec3& position, const eng::Vec3& forward) const;
  // The nearest car in the way (-1: none).
  int CarInTheWay(const Car& car, const eng::Vec3& position, const eng::Vec3& forward) const;
  bool LeadsARingOfWaits(int listIndex) const;
  bool HeroOnJunction(int junction, float carHeight) const;
  bool WaitsAtJunction(const Car& car, const eng::Vec3& position) const;
  void TurnAtJunction(Car& car, float carHeight);

  StreetGraph graph_;
  bool graphReady_ = false;
  bool graphWarned_ = false;
  bool templateWarned_ = false;
  int count_ = 0;
  eng::Ref<eng::Transform> player_;
  std::vector<Car> cars_;
};

}  // namespace game
