// The fight zones of the game scene: while a street fight waits at its site, traffic driven into
// its zone is taken off the street, and the zone is no floor or target for a ray cast with the
// default layers (the hero's ground probes, the camera, the enemies' sight lines).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/city_session.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/city/traffic/traffic_vehicle.h"
#include "game/foundation/components/fight_zone_bounding.h"
#include "game/player/player/player_manager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class FightZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-fight-zone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(FightZoneTest, TheWaitingFightsZoneClearsTrafficAndLetsRaysThrough) {
  eng::LogCapture quiet;
  CitySession city(SF_TEST_DATA_DIR, dir_, false);  // a later launch: the story's fight waits
  // Past the seven-day login: no popup holds it
  eng::Prefs::SetInt(city.world(), "LOGIN7DAY_COUNT", 7);
  ASSERT_NE(city.StepUntilHero(30), nullptr);
  eng::World& world = city.world();
  game::FightZoneBounding* zone = nullptr;
  for (int i = 0; i < 600 && !zone; ++i) {
    city.Step();
    zone = world.FindFirstOfType<game::FightZoneBounding>();
  }
  ASSERT_NE(zone, nullptr) << "no fight's zone came into the city";
  const auto* box = zone->gameObject().GetComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const eng::Vec3 centre = zone->transform().position();

  // Straight down through the zone, from above it, to the street.
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(world, centre + eng::Vec3{0, 30, 0}, {0, -1, 0}, hit, 60));
  EXPECT_NE(hit.collider(), box) << "the zone stops a default ray";
  EXPECT_LT(hit.point.y, 1.0f) << "the ray ends on the street, not on the zone's top";

  // A car on the street, put into the zone, is taken off at once.
  auto* traffic = world.FindFirstOfType<game::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  game::TrafficVehicle* car = nullptr;
  for (int i = 0; i < 600 && !car; ++i) {
    city.Step();
    for (int n = 0; n < traffic->madeCount() && !car; ++n) {
      if (traffic->vehicle(n)->Simulation()) car = traffic->vehicle(n);
    }
  }
  ASSERT_NE(car, nullptr) << "no car drove";
  auto* body = car->gameObject().GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->SetPosition(centre + eng::Vec3{0, 1, 0});
  car->transform().SetPosition(centre + eng::Vec3{0, 1, 0});
  for (int i = 0; i < 10 && car->Simulation(); ++i) city.Step();
  EXPECT_EQ(car->Simulation(), nullptr) << "the car stayed in the fight's zone";
}

}  // namespace
}  // namespace app
