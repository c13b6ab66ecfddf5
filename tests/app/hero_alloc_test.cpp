// The hero running through the real city allocates nothing frame to frame: the walk with its
// ground and step probes, the turning, the camera rig and the animation blend. (Events such as
// a punch or a landing play one-shot sounds, which the audio layer makes as objects.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/city_session.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/steering.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class HeroAllocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-hero-alloc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Runs up the street the intro lands him on (along +z) and back again, a second each way, turning
// round on the spot at each end, steering by the view as it turns round behind him.
void Hands(eng::World& world, int frame) {
  const eng::Camera* view = eng::Camera::main(world);
  const eng::Vec2 way{0, (frame / 60) % 2 == 0 ? 1.0f : -1.0f};
  world.input().SetVirtualAxis(
      "move", view ? eng::test::StickToward(view->transform().forward(), way) : eng::Vec2{});
}

TEST_F(HeroAllocTest, RunningFramesAllocateNothing) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  eng::LogCapture quiet;
  CitySession city(SF_TEST_DATA_DIR, dir_, true);  // from the intro spot, on the street
  game::PlayerManager* hero = city.StepUntilHero(30);
  ASSERT_NE(hero, nullptr);
  // The first launch's swing lesson is taken out of the scene (the intro goes on without it):
  // these frames are the hero's own, at full speed, with no mission in the city.
  game::SceneUIManager* ui = game::SceneUI(city.world());
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->tutorialManager.component(), nullptr);
  city.world().Destroy(ui->tutorialManager.component()->gameObject());
  const game::StateMachineController& fsm = *hero->fsm.Get();
  int frame = 0;
  for (; frame < 480; ++frame) {  // into his stride, both ways round
    Hands(city.world(), frame);
    city.Step();
  }
  const eng::Vec3 from = hero->transform().position();
  long allocations = 0;
  float travelled = 0;
  eng::Vec3 last = from;
  for (; frame < 960; ++frame) {
    Hands(city.world(), frame);
    eng::test::StartCountingAllocations();
    city.Step();
    allocations += eng::test::StopCountingAllocations();
    ASSERT_EQ(fsm.GetCurrentState()->gameObject().name(), "Walk") << "frame " << frame;
    travelled += (hero->transform().position() - last).Magnitude();
    last = hero->transform().position();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(travelled, 40.0f);  // he did run: 8 s, most of it at full stride
}

}  // namespace
}  // namespace app
