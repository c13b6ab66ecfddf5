/*
 * Checks that one start of the game adds exactly one to the stored session count, and that the
 * remote bin is taken from the preferences when stored there and from a built-in value otherwise.
 */
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/remote_config_control.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using eng::Prefs;

// Each test's world starts with a preference store of its own.
class LiveOpsTest : public eng::test::WorldFixture {};

TEST_F(LiveOpsTest, CounterCountsEachStartOnceAtItsFirstFrame) {
  Prefs::SetInt(world(), "sessions", 4);
  DaysAndSessionsCounter& counter = CreateObject("Counter").AddComponent<DaysAndSessionsCounter>();
  // Adding the component counts nothing yet; the first step turns the stored 4 into 5.
  EXPECT_EQ(counter.sessions, 0);
  Step();
  EXPECT_EQ(counter.sessions, 5);
  EXPECT_EQ(Prefs::GetInt(world(), "sessions", 0), 5);
  // A second copy (the loading scene loaded again) is not a new start.
  CreateObject("Counter2").AddComponent<DaysAndSessionsCounter>();
  Step(2);
  EXPECT_EQ(DaysAndSessionsCounter::instance(world()), &counter);
  EXPECT_EQ(Prefs::GetInt(world(), "sessions", 0), 5);
}

TEST_F(LiveOpsTest, CounterTreatsABadStoredCountAsNone) {
  // A negative count is taken as 0, so the start gives 1 and not -6.
  Prefs::SetInt(world(), "sessions", -7);
  DaysAndSessionsCounter& counter = CreateObject("Counter").AddComponent<DaysAndSessionsCounter>();
  Step();
  EXPECT_EQ(counter.sessions, 1);
}

TEST_F(LiveOpsTest, BinReadsTheCacheOrTheBuiltInValue) {
  EXPECT_EQ(RemoteBin(world()), 2);
  RemoteConfigControl& first = CreateObject("Remote").AddComponent<RemoteConfigControl>();
  EXPECT_EQ(first.bin, 2);
  Prefs::SetInt(world(), "bin", 0);
  // The component already exists, so the cache is read again by hand. A stored 0 is a real value
  // and replaces the built-in 2.
  first.LoadCachedValues();
  EXPECT_EQ(RemoteBin(world()), 0);
}

}  // namespace
}  // namespace game
