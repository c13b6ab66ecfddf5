// The start-up with every answer coming from a worker thread, as on the phone: the answers reach
// the game through the runner's main-thread queue, and only the analytics check's flag is written
// off the main thread. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/liveops/firebase_manager.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/sdk_manager.h"
#include "game/liveops/tracker_controller.h"
#include "game/liveops/tracker_manager.h"
#include "platform/services/attribution_backend.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

// Starts the four live-ops components together on one object, with the service answers coming from
// worker threads, and steps the world until the remote values, the analytics check and the push
// token have all arrived. It then checks the values, the manager's flags, an analytics event and
// the masking of the token. The workers run in real time, so the number of frames needed is not
// fixed and the test polls instead of counting steps.
class WorkerThreadTest : public LiveOpsFixture {};

TEST_F(WorkerThreadTest, StartUpAnswersFromWorkersReachTheMainThreadThroughTheRunner) {
  UseScenario({{"worker_thread", true},
               {"latency", 0.005},
               {"messaging", {{"token", "push-token-0000-9f3c"}, {"token_delay", 0.005}}},
               {"remote_config", {{"values", {{"bin", 1}, {"ads_interval", 33}}}}}});
  eng::GameObject& liveOps = CreateObject("LiveOps");
  Manager& manager = liveOps.AddComponent<Manager>();
  Analytics::TrackerController& tracker = liveOps.AddComponent<Analytics::TrackerController>();
  RemoteConfigControl& remote = liveOps.AddComponent<RemoteConfigControl>();
  liveOps.AddComponent<FirebaseSystem::FirebaseManager>();
  // The limit makes an answer that never arrives fail at the asserts below instead of hanging the
  // run. A steady clock is not moved by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(remote.IsDataFetched() && tracker.firebaseIsReady() &&
           !hub().attribution().pushToken().empty()) &&
         std::chrono::steady_clock::now() < deadline) {
    // Stepping is part of the wait, since queued answers are delivered on the main thread;
    // sleeping alone would never end it. The short sleep leaves the workers time to run.
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(remote.IsDataFetched());
  ASSERT_TRUE(tracker.firebaseIsReady());
  EXPECT_EQ(remote.bin, 1);
  EXPECT_EQ(remote.ads_interval, 33);
  EXPECT_TRUE(manager.firebaseIsReady);
  EXPECT_TRUE(manager.loadRemoveConfigSuccess);
  EXPECT_TRUE(manager.firebaseMessingIsReady);
  EXPECT_EQ(hub().attribution().pushToken(), "push-token-0000-9f3c");
  TrackerManager::SendUnlockSkin(world());
  EXPECT_EQ(Calls("analytics", "log_event").size(), 1u);
  const std::vector<nlohmann::json> pushed = Calls("attribution", "set_push_token");
  ASSERT_EQ(pushed.size(), 1u);
  // The journal shows only the last four characters, while attribution itself holds the whole
  // token, as checked above.
  EXPECT_EQ(pushed[0]["push_token"], "****************9f3c");
  for (const eng::LogLine& line : log().Lines()) {
    EXPECT_EQ(line.text.find("push-token"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace game::test
