// Play time sent for attribution: an hour of play, the pieces a pause and a quit cut off, game
// time that stands still while the game is paused, and the seconds adding up to the time played.
#include "game/liveops/play_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "platform/services/token_mask.h"
#include "tests/game/liveops/liveops_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

class PlayTimeTest : public LiveOpsFixture {
 protected:
  void SetUp() override {
    LiveOpsFixture::SetUp();
    CopyShipped(data_, "assets/liveops/attribution_events.json");
    eng::Assets::SetDataDir(world(), data_.path());
    SetFrameDelta(1.0f / 60);
    timer = &CreateObject("LiveOps").AddComponent<CheckTimePush>();
    Step();
  }

  // The "engagement_time" values sent so far, each checked to be the play-time event.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const nlohmann::json& call : Calls("attribution", "track_event")) {
      EXPECT_EQ(call["event_token"], platform::MaskToken("hd4wyk"));
      const nlohmann::json& params = call["partner_params"];
      EXPECT_EQ(params.size(), 1u);
      if (params.size() != 1) continue;
      EXPECT_EQ(params[0][0], "engagement_time");
      out.push_back(params[0][1]);
    }
    return out;
  }

  void PauseApp() {
    eng::Application::Pause(world(), true);
    Step();
    eng::Application::Pause(world(), false);
    Step();
  }

  CheckTimePush* timer = nullptr;
  eng::test::TempDataDir data_;
};

TEST_F(PlayTimeTest, TwoHoursAndAPauseSendTheHoursAndTheRest) {
  StepSeconds(3600);
  EXPECT_EQ(Sent(), std::vector<std::string>{"3600"});
  StepSeconds(3600);
  StepSeconds(125);
  PauseApp();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"3600", "3600", "125"}));
  EXPECT_EQ(timer->timeRun, 0);
}

TEST_F(PlayTimeTest, APauseRightAfterAnHourlyEventSendsNothing) {
  StepSeconds(3600.01f);
  ASSERT_EQ(Sent().size(), 1u);
  PauseApp();
  EXPECT_EQ(Sent().size(), 1u);
  // Nor does a resume, which is no pause.
  eng::Application::Pause(world(), false);
  Step();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PlayTimeTest, PausedGameTimeDoesNotCountAndQuitSendsWhatIsCounted) {
  StepSeconds(40);
  eng::Time::SetTimeScale(world(), 0);
  StepSeconds(300);
  eng::Time::SetTimeScale(world(), 0.5f);
  StepSeconds(20);  // ten seconds of game time
  eng::Time::SetTimeScale(world(), 1);
  eng::Application::Quit(world());
  Step();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Whole seconds of game time: 50, give or take the frame at either end.
  const int seconds = std::stoi(sent[0]);
  EXPECT_GE(seconds, 49);
  EXPECT_LE(seconds, 50);
}

TEST_F(PlayTimeTest, TheSecondsAddUpToTheTimePlayedAtAnyFrameRate) {
  for (float fps : {24.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    SetFrameDelta(1.0f / fps);
    const float started = eng::Time::time(world());
    const int before = timer->timeRun;
    StepSeconds(600);
    const float played = eng::Time::time(world()) - started;
    EXPECT_NEAR(timer->timeRun - before, played, 1.0f);
  }
}

TEST_F(PlayTimeTest, ASecondCopyCountsNothing) {
  CheckTimePush& copy = CreateObject("LiveOps2").AddComponent<CheckTimePush>();
  StepSeconds(30);
  EXPECT_EQ(CheckTimePush::instance(world()), timer);
  EXPECT_EQ(copy.timeRun, 0);
  PauseApp();
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
}  // namespace game::test
