// The traffic around the player: the ring it keeps, cars in their lanes, stopping for the hero,
// and a car taken out by its index when it runs into a fight zone.
#include "game/city/traffic/traffic_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/city/traffic/traffic_vehicle.h"
#include "game/foundation/components/fight_zone_bounding.h"
#include "tests/game/traffic/traffic_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::test {
namespace {

using eng::Vec3;

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Lanes run 3 m right of the centre lines at multiples of 100 m.
float LaneMiss(const Vec3& p) {
  const auto off = [](float v) {
    const float r = std::fmod(std::fabs(v), 100.0f);
    return std::fabs(std::min(r, 100 - r) - StreetGraph::kLaneOffset);
  };
  return std::min(off(p.x), off(p.z));
}

class TrafficTest : public TrafficFixture {
 protected:
  std::vector<GroundRect> Town() {
    return Grid({-200, -100, 0, 100, 200}, {-200, -100, 0, 100, 200});
  }
};

TEST_F(TrafficTest, FillsTheRingOutOfReachAndDrivesInLanes) {
  TrafficController& traffic = MakeTraffic(12, Town());
  Step(10);
  ASSERT_EQ(traffic.madeCount(), 12);
  EXPECT_EQ(traffic.onStreetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const Vec3 p = traffic.vehicle(i)->transform().position();
    const float d = Flat(p, hero->position());
    EXPECT_GE(d, traffic.spawnMinDistance - 5) << i;
    EXPECT_LE(d, traffic.spawnMaxDistance + 5) << i;
    EXPECT_EQ(traffic.vehicle(i)->ListIndex(), i);
    EXPECT_EQ(traffic.vehicle(i)->Simulation(), &traffic);
  }
  StepSeconds(8);
  for (int i = 0; i < 12; ++i) {
    TrafficVehicle* car = traffic.vehicle(i);
    if (!car->Simulation()) continue;  // recycled meanwhile
    EXPECT_LT(LaneMiss(car->transform().position()), 2.5f) << i;
    EXPECT_GT(traffic.SpeedOf(i), 0) << i;
    EXPECT_NEAR(car->transform().position().y, 0, 0.3f) << i;
  }
}

TEST_F(TrafficTest, CarsLeftBehindComeBackAroundThePlayer) {
  TrafficController& traffic = MakeTraffic(8, Town());
  Step(10);
  hero->SetPosition({200, 0, 200});  // beyond the ring of every car
  StepSeconds(1);
  EXPECT_EQ(traffic.onStreetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_LE(Flat(traffic.vehicle(i)->transform().position(), hero->position()),
              traffic.despawnDistance)
        << i;
  }
}

// Once the ring is full and every car has been recycled once, driving, stopping and recycling
// allocate nothing.
TEST_F(TrafficTest, AWarmRingAllocatesNothing) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  TrafficController& traffic = MakeTraffic(20, Town());
  StepSeconds(2);
  const auto tour = [&] {
    for (const Vec3 at : {Vec3{200, 0, 200}, Vec3{-200, 0, -200}, Vec3{0, 0, 0}}) {
      hero->SetPosition(at);
      StepSeconds(1.5f);
    }
  };
  tour();
  eng::test::StartCountingAllocations();
  tour();
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
  EXPECT_EQ(traffic.onStreetCount(), 20);
}

TEST_F(TrafficTest, CountsAreKeptInRange) {
  const struct {
    int asked;
    int made;
  } cases[] = {{0, 0}, {5, 5}, {-3, 0}, {1000, TrafficController::kMaxVehicles}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    TrafficController& traffic = MakeTraffic(c.asked, Town());
    Step(2);
    EXPECT_EQ(traffic.madeCount(), c.made);
    world().Destroy(traffic.gameObject());
    Step(1);
  }
}

TEST_F(TrafficTest, StopsForTheHeroInItsLaneAndDrivesOnWhenHeLeaves) {
  TrafficController& traffic = MakeTraffic(1, Town());
  Step(3);
  TrafficVehicle* car = traffic.vehicle(0);
  ASSERT_NE(car->Simulation(), nullptr);
  // Stand in the car's lane a little way ahead and wait for it there.
  auto standAhead = [&] {
    const Vec3 p = car->transform().position();
    hero->SetPosition(p + car->transform().forward() * 7);
  };
  standAhead();
  StepSeconds(1.5f);
  EXPECT_LT(traffic.SpeedOf(0), 0.5f);
  const Vec3 stopped = car->transform().position();
  EXPECT_GT(Flat(stopped, hero->position()), 2.5f) << "it stops short of him";
  hero->SetPosition(stopped + car->transform().right() * 6);  // onto the pavement
  StepSeconds(3);
  EXPECT_GT(traffic.SpeedOf(0), traffic.cruiseSpeed * 0.9f);
}

// The junction of the town's grid the car drives at: the first centre ahead of it by more than
// minAhead (by default half a street: the next crossing it is not yet on).
Vec3 NextJunction(const eng::Transform& car,
                  float minAhead = TrafficController::kJunctionHalfWidth) {
  const Vec3 p = car.position();
  const Vec3 f = car.forward();
  for (float step = 0; step <= 200; step += 50) {
    const Vec3 j{std::round((p.x + f.x * step) / 100) * 100, 0,
                 std::round((p.z + f.z * step) / 100) * 100};
    if (Vec3::Dot(j - p, f) > minAhead) return j;
  }
  return p;
}

TEST_F(TrafficTest, WaitsAtTheEdgeOfAJunctionWhileTheHeroStandsOnIt) {
  // Where the hero is, from the centre of the junction the car drives at.
  const struct {
    const char* where;
    Vec3 offset;
    bool waits;
  } cases[] = {{"in the middle", {0, 1, 0}, true},
               {"where two lanes cross", {3, 1, -3}, true},
               {"at a corner of the crossing", {-5.5f, 1, 5.5f}, true},
               {"high over it", {0, 6, 0}, false},
               {"on the pavement at its corner", {8, 1, 8}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TrafficController& traffic = MakeTraffic(1, Town());
    Step(3);
    TrafficVehicle* car = traffic.vehicle(0);
    ASSERT_NE(car->Simulation(), nullptr);
    // Until the junction ahead is far enough off for the car to stop short of it.
    Vec3 junction = NextJunction(car->transform());
    for (int i = 0; i < 40 && Vec3::Dot(junction - car->transform().position(),
                                        car->transform().forward()) < 30;
         ++i) {
      StepSeconds(0.5f);
      junction = NextJunction(car->transform());
    }
    const Vec3 heading = car->transform().forward();
    ASSERT_GE(Vec3::Dot(junction - car->transform().position(), heading), 30);
    hero->SetPosition(junction + c.offset);
    float slowest = traffic.SpeedOf(0);
    float nearest = Vec3::Dot(junction - car->transform().position(), heading);
    for (int frame = 0; frame < 60 * 12 && nearest > -10; ++frame) {
      Step();
      slowest = std::min(slowest, traffic.SpeedOf(0));
      nearest = std::min(nearest, Vec3::Dot(junction - car->transform().position(), heading));
    }
    if (c.waits) {
      EXPECT_LT(traffic.SpeedOf(0), 0.1f) << "not waiting";
      EXPECT_GT(nearest, TrafficController::kJunctionHalfWidth + TrafficController::kCarHalfLength)
          << "its front is on the crossing";
      // He steps off onto the pavement: the car drives on.
      hero->SetPosition(junction + Vec3{9, 1, 9});
      StepSeconds(3);
      EXPECT_GT(traffic.SpeedOf(0), traffic.cruiseSpeed * 0.9f);
    } else {
      EXPECT_GT(slowest, traffic.cruiseSpeed * 0.9f) << "slowed for a hero not on the crossing";
      EXPECT_LT(nearest, TrafficController::kJunctionHalfWidth) << "never drove onto it";
    }
    world().Destroy(traffic.gameObject());
    Step(1);
  }
}

// A car already on the crossing when the hero steps onto it goes straight over: a turn would
// swing it into him. Without him it turns as it likes, so several runs would show a turn.
TEST_F(TrafficTest, ACarOnTheCrossingTheHeroStepsOntoGoesStraightOver) {
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    hero->SetPosition({50, 1, 50});
    TrafficController& traffic = MakeTraffic(1, Town());
    Step(3);
    TrafficVehicle* car = traffic.vehicle(0);
    ASSERT_NE(car->Simulation(), nullptr);
    // Until its front is well onto a crossing with a way straight over (not one at the town's
    // edge), before it turns.
    constexpr float kTurnsAt = 2;  // it takes its next lane this near the crossing's centre
    Vec3 junction = NextJunction(car->transform(), kTurnsAt + 0.5f);
    auto toGo = [&] {
      return Vec3::Dot(junction - car->transform().position(), car->transform().forward());
    };
    auto inner = [&] { return std::fabs(junction.x) < 200 && std::fabs(junction.z) < 200; };
    for (int frame = 0; frame < 60 * 120 && (toGo() > 4 || !inner()); ++frame) {
      Step();
      junction = NextJunction(car->transform(), kTurnsAt + 0.5f);
    }
    ASSERT_LE(toGo(), 4);
    ASSERT_GT(toGo(), kTurnsAt);
    const Vec3 heading = car->transform().forward();
    hero->SetPosition(junction + Vec3{0, 1, 0});
    StepSeconds(1.5f);
    EXPECT_GT(Vec3::Dot(car->transform().forward(), heading), 0.99f) << "it turned";
    EXPECT_LT(toGo(), -5) << "it did not cross";
    EXPECT_GT(traffic.SpeedOf(0), traffic.cruiseSpeed * 0.9f);
    world().Destroy(traffic.gameObject());
    Step(1);
  }
}

// Busy streets in a small town, the hero out of every lane: cars that meet on a crossing, each
// nosed into the other's way, must not wait for each other for good. Every car keeps driving.
TEST_F(TrafficTest, CarsMeetingOnACrossingNeverWaitForEachOtherForGood) {
  const struct {
    const char* town;
    std::vector<GroundRect> streets;
    int cars;
  } towns[] = {{"three streets each way", Grid({-100, 0, 100}, {-100, 0, 100}), 24},
               {"four streets each way", Grid({-100, 0, 100, 200}, {-100, 0, 100, 200}), 36}};
  for (const auto& t : towns) {
    SCOPED_TRACE(t.town);
    hero->SetPosition({50, 1, 50});
    TrafficController& traffic = MakeTraffic(t.cars, t.streets);
    traffic.spawnMinDistance = 0;  // the whole town is in the ring
    ASSERT_TRUE(RunUntil([&] { return traffic.onStreetCount() == t.cars; }, 300));
    std::vector<Vec3> was(static_cast<std::size_t>(t.cars));
    std::vector<float> stuck(static_cast<std::size_t>(t.cars), 0);
    float longest = 0;
    int longestCar = -1;
    Vec3 where;
    for (int frame = 0; frame < 60 * 90; ++frame) {
      Step();
      for (int i = 0; i < t.cars; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Vec3 p = traffic.vehicle(i)->transform().position();
        // Off the street (left behind by the ring) counts as moving.
        if (!traffic.vehicle(i)->Simulation() || traffic.SpeedOf(i) > 0.5f || Flat(p, was[k]) > 1) {
          was[k] = p;
          stuck[k] = 0;
          continue;
        }
        stuck[k] += 1.0f / 60;
        if (stuck[k] > longest) {
          longest = stuck[k];
          longestCar = i;
          where = p;
        }
      }
    }
    EXPECT_LT(longest, 15) << "car " << longestCar << " stood still that long at " << where.x
                           << ", " << where.z;
    world().Destroy(traffic.gameObject());
    Step(1);
  }
}

TEST_F(TrafficTest, AFightZoneTakesOutTheCarThatRunsIntoItByItsIndex) {
  // The zone's volume either as a trigger that no default ray sees (as the game scene has it) or
  // as a solid box on the layer that only traffic meets.
  const struct {
    const char* layer;
    bool trigger;
  } zones[] = {{"Ignore Raycast", true}, {"FightZone", false}};
  for (const auto& form : zones) {
    SCOPED_TRACE(form.layer);
    TrafficController& traffic = MakeTraffic(3, Town());
    Step(3);
    TrafficVehicle* car = traffic.vehicle(1);
    ASSERT_NE(car->Simulation(), nullptr);
    // A fight zone across the lane, just ahead of car 1.
    eng::GameObject& zone = CreateObject("FightZone");
    zone.SetLayer(eng::Layers::NameToLayer(world(), form.layer));
    zone.transform().SetPosition(car->transform().position() + car->transform().forward() * 12);
    zone.transform().SetRotation(car->transform().rotation());
    eng::BoxCollider& box = zone.AddComponent<eng::BoxCollider>();
    box.SetSize({8, 4, 4});
    box.SetIsTrigger(form.trigger);
    zone.AddComponent<FightZoneBounding>();
    ASSERT_TRUE(RunUntil([&] { return car->Simulation() == nullptr; }, 120));
    Step(1);
    EXPECT_GT(Flat(car->transform().position(), zone.transform().position()), 1000)
        << "taken off the street";
    EXPECT_NE(traffic.vehicle(0)->Simulation(), nullptr) << "the others drive on";
    // It comes back later, somewhere else: never inside the zone.
    ASSERT_TRUE(RunUntil([&] { return car->Simulation() != nullptr; }, 600));
    EXPECT_GT(Flat(car->transform().position(), zone.transform().position()), 20);
    world().Destroy(traffic.gameObject());
    world().Destroy(zone);
    Step(1);
  }
}

TEST_F(TrafficTest, RemovingAnIndexOutsideTheListIsIgnored) {
  TrafficController& traffic = MakeTraffic(2, Town());
  Step(3);
  for (int index : {-1, 2, 1 << 30}) {
    traffic.RemoveVehicle(index);
    EXPECT_TRUE(log().Contains("no vehicle " + std::to_string(index))) << index;
  }
  EXPECT_EQ(traffic.onStreetCount(), 2);
}

TEST_F(TrafficTest, WithoutStreetsOrTemplateThereIsNoTraffic) {
  eng::GameObject& object = CreateObject("Traffic");
  TrafficController& traffic = object.AddComponent<TrafficController>();
  traffic.SetVehicleCount(4);
  traffic.SetPlayer(*hero);
  Step(2);
  EXPECT_EQ(traffic.madeCount(), 0);
  EXPECT_TRUE(log().Contains("city is not a built city"));
  traffic.SetStreets(Town());
  Step(2);
  EXPECT_EQ(traffic.madeCount(), 0);
  EXPECT_TRUE(log().Contains("vehicleTemplate is not set"));
}

}  // namespace
}  // namespace game::test
