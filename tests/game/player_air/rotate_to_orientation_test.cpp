#include "game/player/air/rotate_to_orientation.h"

#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "tests/game/player_air/air_fixture.h"

namespace game::test {
namespace {

class RotateToOrientationTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    PlayerSpawner& spawner = CreateObject("spawner").AddComponent<PlayerSpawner>();
    spawner.SetEnabled(false);  // the hero below is the spawned one
    spawner.player = &root->AddComponent<PlayerManager>();
    refs->playerSpawner = &spawner;
  }
};

// Above 1 m/s the node turns its back on the velocity; at or below it, on the model's facing.
TEST_F(RotateToOrientationTest, FacesAgainstTheVelocityOrAtRestAgainstTheModel) {
  struct Case {
    const char* name;
    eng::Vec3 velocity;
    eng::Vec3 facing;  // expected forward of the node
  };
  const Case cases[] = {
      {"at rest", {0, 0, 0}, {-1, 0, 0}},
      {"at 1 m/s", {0, 0, 1}, {-1, 0, 0}},
      {"at 1.01 m/s", {0, 0, 1.01f}, {0, 0, -1}},
      {"running along -x", {-8, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& node = CreateObject("turned");
    node.AddComponent<RotateToOrientation>();
    model->SetRotation(eng::Quat::LookRotation({1, 0, 0}));
    body->SetVelocity(c.velocity);
    for (int i = 0; i < 150; ++i) {
      Step();
      body->SetVelocity(c.velocity);
    }
    const eng::Vec3 f = node.transform().forward();
    EXPECT_NEAR(f.x, c.facing.x, 1e-2f);
    EXPECT_NEAR(f.y, c.facing.y, 1e-2f);
    EXPECT_NEAR(f.z, c.facing.z, 1e-2f);
    world().DestroyImmediate(node);
  }
}

TEST_F(RotateToOrientationTest, EasesAtThreeTimesTheFrameTime) {
  eng::GameObject& node = CreateObject("turned");
  node.AddComponent<RotateToOrientation>();
  body->SetVelocity({0, 0, 5});  // target: facing -z, a half turn from the node's +z
  Step();                        // the first frame finds the hero
  body->SetVelocity({0, 0, 5});
  const eng::Quat before = node.transform().rotation();
  Step();
  const eng::Quat expected =
      eng::Quat::Lerp(before, eng::Quat::LookRotation({0, 0, -1}), 0.02f * 3);
  EXPECT_NEAR(eng::Quat::Angle(node.transform().rotation(), expected), 0, 0.5f);
}

}  // namespace
}  // namespace game::test
