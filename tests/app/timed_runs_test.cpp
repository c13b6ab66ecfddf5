// The delivery and the checkpoint run of the story, in the game scene, run to their end: the
// hero is carried to the start point and then to each point in turn (as if he had swung there),
// and the mission ends won through its own triggers, clock and delayed success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/city_session.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/missions/mission_manager.h"
#include "game/missions/shipping_mission.h"
#include "game/missions/traversal_mission.h"
#include "game/player/player/player_manager.h"
#include "tests/app/story_session.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class TimedRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-timed-runs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

template <class Run>
void PlayToTheEnd(int missionIndex, const fs::path& save) {
  eng::LogCapture quiet;
  CitySession city(SF_TEST_DATA_DIR, save, false);
  game::PlayerManager* hero = nullptr;
  ASSERT_NE(test::StartStoryAt(city, missionIndex, hero), nullptr);
  ASSERT_NE(hero, nullptr);
  Run* run = test::StepUntilLive<Run>(city);
  ASSERT_NE(run, nullptr) << "the story's run did not start";
  int won = 0;
  int lost = 0;
  run->missionFinish.Add(
      [&](bool success, bool, game::Mission&, bool) { ++(success ? won : lost); });
  ASSERT_NE(run->startPos.Get(), nullptr);
  ASSERT_FALSE(run->endPos.empty());
  const eng::Ref<Run> live = run;
  test::CarryTo(*hero, run->startPos->position());
  for (int i = 0; i < 30; ++i) city.Step();
  for (std::size_t n = 0; n < run->endPos.size(); ++n) {
    SCOPED_TRACE("point " + std::to_string(n));
    ASSERT_TRUE(live.Get()) << "the run ended early";
    const eng::Transform* point = run->endPos[n].Get();
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->gameObject().activeInHierarchy()) << "the next point is not shown";
    test::CarryTo(*hero, point->position());
    for (int i = 0; i < 30; ++i) city.Step();
  }
  for (int i = 0; i < 60 * 4 && live.Get(); ++i) city.Step();
  EXPECT_EQ(won, 1);
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(live.Get()) << "the mission is gone once won";
}

TEST_F(TimedRunsTest, TheStorysDeliveryIsWonAtItsLastDropOff) {
  PlayToTheEnd<game::ShippingMission>(6, dir_);
}

TEST_F(TimedRunsTest, TheStorysCheckpointRunIsWonAtItsLastCheckpoint) {
  PlayToTheEnd<game::TraversalMission>(7, dir_);
}

}  // namespace
}  // namespace app
