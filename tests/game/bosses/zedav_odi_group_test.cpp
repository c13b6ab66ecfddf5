// The cat boss's group: its escape cinematic films the cat, slows time and blocks the hero's
// hands for 2 s of real time, then takes the group away 3 s later without announcing a win.
#include "game/enemies/bosses/zedav_odi_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/bosses/zedav_odi.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class ZedavOdiGroupTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::GameObject& scene = CreateObject("Scene");
    time = &scene.AddComponent<TimeManager>();
    input = &scene.AddComponent<InputManager>();
  }
  TimeManager* time = nullptr;
  InputManager* input = nullptr;
  int eliminations = 0;
};

TEST_F(ZedavOdiGroupTest, TheCatsEscapeFilmsItThenTakesTheGroupWithoutAWin) {
  eng::GameObject& o = CreateObject("CatGroup");
  auto& g = o.AddComponent<ZedavOdiGroup>();
  eng::GameObject& spot = CreateObject("Hide");
  spot.transform().SetPosition({3, 3, 3});
  g.hideSpot = &spot.transform();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(spot.transform().position(), (eng::Vec3{0, 0, 0}));
  g.groupEliminated.Add([this] { ++eliminations; });
  eng::GameObject& catObject = CreateObject("Cat");
  catObject.AddComponent<Health>();
  auto& cat = catObject.AddComponent<ZedavOdi>();
  eng::GameObject& cam = CreateObject("CatCam", &catObject);
  cam.SetActive(false);
  cat.killCam = &cam;
  std::vector<eng::Vec3> ran;
  g.onZedavOdiEscape.Add([&ran](eng::Vec3 at) { ran.push_back(at); });
  g.Escape({1, 2, 3});
  EXPECT_EQ(ran, (std::vector<eng::Vec3>{{1, 2, 3}}));
  SetFrameDelta(0.1f);
  Step();
  g.StartEscape(&cat);
  Step();
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_FLOAT_EQ(time->expectedTimeScale, ZedavOdiGroup::kEscapeTimeScale);
  EXPECT_TRUE(input->disableInput);
  Step(20);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
  EXPECT_FALSE(input->disableInput);
  const eng::Ref<ZedavOdiGroup> group = &g;
  Step(31);
  EXPECT_FALSE(group.Get());
  EXPECT_EQ(eliminations, 0);
}

}  // namespace
}  // namespace game
