// The hero's traversal loop in the real city, from the real template, driven through the input
// component frame by frame: standing and running on a roof, the swing across a street and the
// landing beyond it, the wall run-up and climb to the top, the jump off a roof into a glide, and
// the fall into the bay. Every frame is checked for a hero who has left the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/player/air/glide.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/gadgets/glide_switcher.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/game/player_city/city_hero_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::test {
namespace {

constexpr eng::Vec2 kForward{0, 1};

bool OneOf(const std::string& state, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return state == n; });
}

bool OnFoot(const std::string& state) {
  return OneOf(state, {"SkitterIdle", "Walk", "Stop", "Land", "LandFallDam"});
}

class TraversalLoopTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }
  // On a roof: standing on top of the building under him.
  ::testing::AssertionResult OnRoofOf(const CityBuilding& b) const {
    const eng::Vec3 at = HeroPosition();
    if (BuildingUnder(at) != &b || std::fabs(at.y - b.height) > 1) {
      return ::testing::AssertionFailure()
             << "not on the roof at height " << b.height << ": at " << at.x << ", " << at.y << ", "
             << at.z << " in " << StateName() << "; " << Trace();
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TraversalLoopTest, StandsRunsAndSwingsAcrossAStreetOntoTheRoofBeyond) {
  const StreetCrossing crossing = FindCrossing(35, 60, 15, 5);
  ASSERT_NE(crossing.from, nullptr) << "the city has no street between two roofs of 35-60 m";
  const CityBuilding& from = *crossing.from;
  PlaceHero({from.x, from.height + 0.5f, crossing.nearRimZ - 6}, 0);

  Run({"stand", 1, {}});
  EXPECT_TRUE(OnFoot(StateName())) << StateName();
  EXPECT_TRUE(OnRoofOf(from));
  EXPECT_LT(HeroVelocity().Magnitude(), 0.5f);

  const float startZ = HeroPosition().z;
  Run({"run", 0.4f, {kForward}});
  EXPECT_EQ(StateName(), "Walk");
  EXPECT_GT(HeroPosition().z - startZ, 1.5f) << "the run does not go where the stick points";
  EXPECT_TRUE(OnRoofOf(from));

  ASSERT_TRUE(RunUntil(
      "run off the rim", [&] { return In("Fall"); }, 2))
      << Trace();
  EXPECT_GT(HeroPosition().z, crossing.nearRimZ - 1);

  // Held, the swing hangs the hero from a rope ahead: he dips, gathers speed and goes forward.
  SetHands({kForward, true});
  ASSERT_TRUE(RunUntil(
      "swing", [&] { return In("swing"); }, 0.2f))
      << Trace();
  const float entryY = HeroPosition().y;
  const float entryZ = HeroPosition().z;
  float lowest = entryY;
  float fastest = 0;
  for (int frame = 0; frame < 66 && In("swing"); ++frame) {
    StepChecked("swing");
    lowest = std::min(lowest, HeroPosition().y);
    fastest = std::max(fastest, HeroVelocity().Magnitude());
    ASSERT_GT(HeroVelocity().z, 0) << "the swing turned back over the street; " << Trace();
  }
  EXPECT_LT(lowest, entryY - 1) << "no dip: the swing is no pendulum";
  EXPECT_GT(fastest, 20) << "the swing gathers no speed";
  EXPECT_GT(HeroPosition().z - entryZ, 15) << "the swing does not carry the hero across";
  EXPECT_GT(lowest, 5) << "the swing drags the hero down to the street";

  // Let go: the hero jumps on from the swing, then comes down on the far roof (his own way up
  // may be over its wall) and stands there.
  const bool wasSwinging = In("swing");
  SetHands({kForward});
  StepChecked("release");
  if (wasSwinging) {
    EXPECT_TRUE(In("JumpFromSwing")) << Trace();
  }
  SetHands({});
  ASSERT_TRUE(RunUntil(
      "come down", [&] { return OnFoot(StateName()); }, 12))
      << Trace();
  Run({"settle", 1, {}});
  const CityBuilding* landedOn = BuildingUnder(HeroPosition());
  ASSERT_NE(landedOn, nullptr) << "came down in the street; " << Trace();
  EXPECT_GT(HeroPosition().z, crossing.farRimZ) << "did not get across; " << Trace();
  EXPECT_TRUE(OnRoofOf(*landedOn));
}

TEST_F(TraversalLoopTest, RunsIntoAWallClimbsItAndTopsOutOntoTheRoof) {
  const CityBuilding* building = FindClimbableSouthFace(12, 30);
  ASSERT_NE(building, nullptr) << "the city has no climbable south wall of 12-30 m";
  const float face = building->z - building->sizeZ / 2;
  PlaceHero({building->x, 0.5f, face - 5}, 0);

  SetHands({kForward});
  ASSERT_TRUE(RunUntil(
      "run at the wall", [&] { return In("climb"); }, 2))
      << "wall of the building at " << building->x << ", " << building->z << " at z " << face
      << "; " << Trace();
  EXPECT_LT(HeroPosition().y, 4);
  EXPECT_NEAR(HeroPosition().z, face, 1.5f);

  // Pushing on, the hero goes up the wall at a climber's pace and steps out onto the roof.
  float lastY = HeroPosition().y;
  int frames = 0;
  while (In("climb") && frames < 60 * 20) {
    StepChecked("climb");
    ++frames;
    const float rise = HeroPosition().y - lastY;
    lastY = HeroPosition().y;
    ASSERT_LT(rise * 60, 15) << "climbing faster than anyone climbs, at y " << lastY;
    ASSERT_NEAR(HeroPosition().z, face, 1.5f) << "fell off the wall; " << Trace();
  }
  EXPECT_GT(lastY, building->height - 3) << "let go before the top; " << Trace();
  EXPECT_GT(frames, building->height / 15 * 60) << "up the wall in no time";
  // Still pushing, he vaults over the rim and lands on the roof.
  ASSERT_TRUE(RunUntil(
      "top out", [&] { return OnFoot(StateName()); }, 4))
      << Trace();
  SetHands({});
  Run({"settle", 1, {}});
  EXPECT_TRUE(OnRoofOf(*building)) << Trace();
}

TEST_F(TraversalLoopTest, JumpsOffARoofAndGlides) {
  const StreetCrossing crossing = FindCrossing(50, 120, 200, 200);
  ASSERT_NE(crossing.from, nullptr);
  const CityBuilding& from = *crossing.from;
  PlaceHero({from.x, from.height + 0.5f, crossing.nearRimZ - 4}, 0);
  SetHands({kForward});
  ASSERT_TRUE(RunUntil(
      "run off the rim", [&] { return In("Fall"); }, 2))
      << Trace();
  Run({"fall", 0.5f, {kForward}});
  // The glide is the gadget the wheel has chosen.
  auto* glide = hero->gameObject().GetComponentInChildren<GlideSwitcher>(true);
  auto* hub = dynamic_cast<CombatManager*>(fsm->CombatHub());
  ASSERT_NE(glide, nullptr);
  ASSERT_NE(hub, nullptr);
  hub->gadget = glide;
  // ... and the player owns the wing gear.
  auto* wings = hero->gameObject().GetComponentInChildren<Glide>(true);
  ASSERT_TRUE(wings && wings->glideGadgetData);
  wings->glideGadgetData->UpgradeGadget(world());
  SetHands({kForward, false, false, false, true});
  ASSERT_TRUE(RunUntil(
      "glide", [&] { return In("Glide"); }, 0.5f))
      << Trace();
  SetHands({kForward});
  // Settled, the glide sinks far slower than a fall (which is past 20 m/s by now) and flies on.
  Run({"glide settles", 1, {kForward}});
  ASSERT_EQ(StateName(), "Glide") << Trace();
  const eng::Vec3 v = HeroVelocity();
  EXPECT_GT(v.y, -12) << "the glide drops like a stone";
  EXPECT_GT(v.z, 15) << "the glide does not carry forward";
}

TEST_F(TraversalLoopTest, FallsIntoTheBayAndSwims) {
  ASSERT_FALSE(city().water.empty());
  const CityWater& bay = city().water.front();
  const float surface = bay.surface.y;
  PlaceHero({bay.volume.center.x, surface + 12, bay.volume.center.z}, 0);
  ASSERT_TRUE(RunUntil(
      "fall in", [&] { return In("swimming") || In("waterSkating"); }, 4))
      << Trace();
  Run({"float", 2, {}});
  EXPECT_TRUE(In("swimming") || In("waterSkating")) << Trace();
  EXPECT_NEAR(HeroPosition().y, surface, 2) << "not at the surface";
  const float startX = HeroPosition().x;
  Run({"swim", 2, {.toward = {1, 0}}});
  EXPECT_TRUE(In("swimming") || In("waterSkating")) << Trace();
  EXPECT_GT(HeroPosition().x - startX, 2) << "swims nowhere";
  EXPECT_NEAR(HeroPosition().y, surface, 2) << "sank or left the water";
}

// With the skate skill a fast entry skims the bay, and a skate is a move like a run: the skin can
// be changed on the way without stopping him.
TEST_F(TraversalLoopTest, SkatesOverTheBayAndChangesSkinOnTheWay) {
  ASSERT_FALSE(city().water.empty());
  const CityWater& bay = city().water.front();
  auto* save = world().FindFirstOfType<UserData>();
  ASSERT_NE(save, nullptr);
  ASSERT_NE(fsm->waterSkateSkillData, nullptr) << "the shipped hero names no skate skill";
  save->unlockedSkills.push_back(fsm->waterSkateSkillData);
  const float surface = bay.surface.y;
  // Along the bay, which is far longer (x) than it is wide.
  PlaceHero({bay.volume.center.x - 100, surface + 40, bay.volume.center.z}, 90);
  ASSERT_GT(HeroPosition().y, surface + 3) << "came down before the run-in";
  body->SetVelocity({40, -10, 0});
  ASSERT_TRUE(RunUntil(
      "skim in", [&] { return In("waterSkating") || In("swimming"); }, 3))
      << Trace();
  ASSERT_TRUE(In("waterSkating")) << Trace();
  Run({"skate", 0.3f, {}});
  ASSERT_TRUE(In("waterSkating")) << StateName() << " at " << HeroPosition().y << "; " << Trace();
  const PlayerData* data = hero->GetComponent<PlayerData>();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(data->modelCount(), 2);
  const int other = data->selectedModelIndex == 0 ? 1 : 0;
  EXPECT_TRUE(hero->ChangeSkin(other));
  EXPECT_EQ(data->selectedModelIndex, other);
  EXPECT_TRUE(In("waterSkating")) << "the skin change stopped the skate; " << Trace();
}

// Once each move is warm, its frames allocate nothing.
TEST_F(TraversalLoopTest, RunningAndSwingingAllocateNothingOnceWarm) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  const StreetCrossing crossing = FindCrossing(35, 60, 15, 5);
  ASSERT_NE(crossing.from, nullptr);
  PlaceHero({crossing.from->x, crossing.from->height + 0.5f, crossing.nearRimZ - 14}, 0);
  Run({"warm run", 0.5f, {kForward}});
  eng::test::StartCountingAllocations();
  Run({"run", 0.5f, {kForward}});
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0) << "running";
  ASSERT_TRUE(RunUntil(
      "run off the rim", [&] { return In("Fall"); }, 2))
      << Trace();
  SetHands({kForward, true});
  ASSERT_TRUE(RunUntil(
      "swing", [&] { return In("swing"); }, 0.2f))
      << Trace();
  Run({"warm swing", 0.3f, {kForward, true}});
  ASSERT_TRUE(In("swing")) << Trace();
  eng::test::StartCountingAllocations();
  Run({"swing", 0.3f, {kForward, true}});
  const long swinging = eng::test::StopCountingAllocations();
  ASSERT_TRUE(In("swing")) << Trace();
  EXPECT_EQ(swinging, 0) << "swinging";
}

}  // namespace
}  // namespace game::test
