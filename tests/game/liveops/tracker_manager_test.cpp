#include "game/liveops/tracker_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class FakeTracking final : public eng::Object, public quarlo::IFirebaseTracking {
  SF_TYPE(FakeTracking)
};

namespace {

class TrackerTest : public eng::test::WorldFixture {
 protected:
  FakeTracking tracking;
};

TEST_F(TrackerTest, CombatSystemNamesItsActionAndLeavesNoneOut) {
  quarlo::IFirebaseTracking::Register(&tracking);
  struct Case {
    int action;
    const char* record;
    bool warned;
  };
  const Case cases[] = {
      {1, "combat_system action_name=_swing", false},
      {0, "combat_system", false},
      {2, "combat_system", true},
      {-1, "combat_system", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TrackerManager::ClearSentEvents();
    eng::LogCapture log;
    TrackerManager::SendCombatSystem(c.action);
    ASSERT_EQ(TrackerManager::sentEvents().size(), 1u);
    EXPECT_EQ(TrackerManager::sentEvents()[0], c.record);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warned ? 1u : 0u);
  }
}

// A long run keeps only the latest records, oldest first, and each world keeps its own.
TEST_F(TrackerTest, RecordsAreBoundedAndPerWorld) {
  quarlo::IFirebaseTracking::Register(&tracking);
  for (int i = 0; i < 300; ++i) TrackerManager::SendCombatSystem(i % 3 == 0 ? 1 : 0);
  const std::deque<std::string>& sent = TrackerManager::sentEvents();
  ASSERT_EQ(sent.size(), 256u);
  EXPECT_EQ(sent.front(), "combat_system");  // record 44 is the oldest kept
  EXPECT_EQ(sent[1], "combat_system action_name=_swing");  // record 45
  EXPECT_EQ(sent.back(), "combat_system");  // record 299
  {
    eng::World other;  // becomes current, with a registry of its own
    quarlo::IFirebaseTracking::Register(&tracking);
    EXPECT_TRUE(TrackerManager::sentEvents().empty());
    TrackerManager::SendUnlockSkin();
    EXPECT_EQ(TrackerManager::sentEvents().size(), 1u);
  }
  world().MakeCurrent();
  EXPECT_EQ(TrackerManager::sentEvents().size(), 256u);
}

TEST_F(TrackerTest, NothingIsRecordedWhileNoAnalyticsServiceIsRegistered) {
  eng::LogCapture log;
  TrackerManager::SendCombatSystem(1);
  TrackerManager::SendCombatSystem(7);
  TrackerManager::SendUnlockSkin();
  EXPECT_TRUE(TrackerManager::sentEvents().empty());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FakeTracking, "Test.FakeTracking", SF_BASES(),
            SF_INTERFACES(quarlo::IFirebaseTracking));
