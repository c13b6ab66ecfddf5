// The mediation and insight answers coming from worker threads, as on the phone: they reach the
// loaders and the dispatcher through the runner's main-thread queue. Run under ThreadSanitizer
// too.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_event_bus_raiser.h"
#include "sdk/ads/ad_fullscreen_showing_state.h"
#include "sdk/ads/ad_revenue_tracking.h"
#include "sdk/ads/interstitial_nefta.h"
#include "sdk/ads/reward_video_nefta.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/events/event_binding.h"
#include "sdk/core/events/event_bus.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace quarlo::advertisement::max::test {
namespace {

class AdWorkerThreadTest : public AdsFixture {
 protected:
  // Steps until done holds or 20 s of wall time have passed. Each frame is stepped with the wall
  // time since the last one: the workers wait on the wall clock and the loaders on the game's,
  // so a game clock that ran ahead of the wall would close the late reward's grace before a busy
  // machine's worker delivered it.
  bool StepUntil(const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto last = Clock::now();
    while (!done() && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto now = Clock::now();
      SetFrameDelta(std::chrono::duration<float>(now - last).count());
      last = now;
      Step();
    }
    return done();
  }
};

TEST_F(AdWorkerThreadTest, LoadsShowsRevenueAndRewardsArriveFromWorkersOnTheMainThread) {
  UseScenario(
      {{"worker_thread", true},
       {"latency", 0.005},
       {"insights", {{"answer", {{"floor", 0.001}, {"latency", 0.005}}}}},
       {"mediation",
        {{"init_delay", 0.005},
         {"load", {{"latency", 0.01}, {"revenue", 0.004}}},
         {"loads", {{{"unit", "inter-dynamic"}, {"result", 204}}}},
         {"show", {{"length", 0.02}, {"reward", "after_hidden"}, {"reward_delay", 0.01}}}}}});
  const std::thread::id mainThread = std::this_thread::get_id();
  int offMain = 0;
  AdCallback::RegisterOnAdLoadedEvent(world(), AdCallback::ANY_ID, [&](EAdFormat, const AdInfo&) {
    if (std::this_thread::get_id() != mainThread) ++offMain;
  });
  AdEventBusRaiser::Create(world());
  AdFullscreenShowingState& showing = AdFullscreenShowingState::Create(world());
  AdRevenueTracking::Create(world());
  int paid = 0;
  auto binding = std::make_shared<EventBinding<AdPaidEvent>>([&](const AdPaidEvent&) { ++paid; });
  EventBus<AdPaidEvent>::Register(world(), binding);

  LocalServices(world()).mediation().InitializeSdk();
  ASSERT_TRUE(StepUntil([this] { return mediation().initialized(); }));
  auto& interstitial = CreateObject("Interstitial").AddComponent<InterstitialNefta>();
  interstitial.Init({"inter-default", "inter-dynamic"});
  auto& rewarded = CreateObject("Rewarded Video").AddComponent<RewardVideoNefta>();
  rewarded.Init({"reward-default", "reward-dynamic"});
  ASSERT_TRUE(StepUntil([&] { return interstitial.IsReady() && rewarded.IsReady(); }));
  EXPECT_EQ(interstitial.RequestA().ConsecutiveAdFails, 1) << "the scripted failure came back";

  int closed = 0;
  auto closing = std::make_shared<InterstitialCallbackData>();
  closing->OnClose = [&] { ++closed; };
  ASSERT_TRUE(interstitial.Show(closing));
  ASSERT_TRUE(StepUntil([&] { return closed == 1; }));
  int rewards = 0;
  auto rewarding = std::make_shared<RewardVideoCallbackData>();
  rewarding->OnReceived = [&] { ++rewards; };
  ASSERT_TRUE(rewarded.Show(rewarding));
  ASSERT_TRUE(StepUntil([&] { return rewards == 1; })) << "the late reward still arrives";
  EXPECT_FALSE(showing.IsShowing());
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(Calls("analytics", "log_event").size(), 4u);
  Step();
  EXPECT_FALSE(StatusLines().empty());
}

}  // namespace
}  // namespace quarlo::advertisement::max::test
