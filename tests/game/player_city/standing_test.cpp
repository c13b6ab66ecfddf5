// The hero as the game places him, in the real city: after his arrival and after a respawn he
// stands on the ground, the bottom of his capsule and the feet of his shown model on it, at rest.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_model.h"
#include "game/player/player/player_spawner.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

class StandingTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }

  // The gaps between the ground under the hero and his capsule's bottom and his model's feet.
  void ExpectStanding(const char* when) {
    SCOPED_TRACE(when);
    const auto* capsule = hero->GetComponent<eng::CapsuleCollider>();
    const auto* data = hero->GetComponent<PlayerData>();
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(data, nullptr);
    const PlayerModel* shown = data->selectedModel.Get();
    ASSERT_NE(shown, nullptr);
    const eng::Vec3 at = HeroPosition();
    eng::RaycastHit ground;
    ASSERT_TRUE(eng::Physics::Raycast(world(), at, eng::Vec3::down, ground, 20, data->groundLayer))
        << "no ground under the hero at " << at.x << ", " << at.y << ", " << at.z;
    const float capsuleBottom = at.y + capsule->center().y - capsule->height() * 0.5f;
    EXPECT_NEAR(capsuleBottom, ground.point.y, 0.05f) << "hovering or sunk; " << Trace();
    EXPECT_NEAR(shown->transform().position().y, ground.point.y, 0.05f)
        << "the shown model's feet are off the ground";
    EXPECT_NEAR(HeroVelocity().y, 0, 0.1f);
  }
};

TEST_F(StandingTest, TheHeroStandsOnTheGroundOnArrivalAndAfterARespawn) {
  Run({"stand", 1, {}});
  ExpectStanding("on arrival");

  auto* spawner = world().FindFirstOfType<PlayerSpawner>();
  ASSERT_NE(spawner, nullptr);
  // What the border does when he falls off the map: back to a spawn point.
  ASSERT_TRUE(spawner->RespawnPlayer());
  Run({"after the respawn", 1, {}});
  ExpectStanding("after a respawn");
}

}  // namespace
}  // namespace game::test
