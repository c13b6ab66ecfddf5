// The shipped loading scene loaded again (the connectivity retry) starts nothing twice: the
// services live once per run and the counter counts starts, not loads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/remote_config_control.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

class LoadingReloadTest : public LiveOpsFixture {};

TEST_F(LoadingReloadTest, TheServicesStartOnceAndOneStartIsCounted) {
  eng::InstallData(world(), SF_TEST_DATA_DIR);
  world().LoadScene(0);
  Step(120);
  ASSERT_EQ(world().activeScene().buildIndex(), 0);
  world().LoadScene(0);
  Step(120);
  ASSERT_EQ(world().activeScene().buildIndex(), 0);

  ASSERT_NE(DaysAndSessionsCounter::instance(world()), nullptr);
  EXPECT_EQ(DaysAndSessionsCounter::instance(world())->sessions, 1);
  ASSERT_NE(RemoteConfigControl::instance(world()), nullptr);
  EXPECT_TRUE(RemoteConfigControl::instance(world())->IsDataFetched());
  const std::map<std::string, std::size_t> calls = hub().journal().callCounts();
  for (const char* once :
       {"analytics.set_user_id", "analytics.check_dependencies", "remote_config.fetch",
        "messaging.get_token", "attribution.init_sdk", "notifications.send_notification_with_id"}) {
    EXPECT_EQ(calls.count(once) ? calls.at(once) : 0u, 1u) << once;
  }
}

}  // namespace
}  // namespace game::test
