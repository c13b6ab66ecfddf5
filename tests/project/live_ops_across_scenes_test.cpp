// The shipped loading scene's live-ops object across the switch to the game scene: the day and
// session counter counts this start before the attribution milestones are tested, and play time
// goes on counting in the game scene, so the time sent at a pause is the time played since start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/data/json_scenes.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/play_time.h"
#include "platform/services/token_mask.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

class LiveOpsAcrossScenesTest : public LiveOpsFixture {
 protected:
  void SetUp() override {
    LiveOpsFixture::SetUp();
    UseScenario({{"local_time", "2026-12-27T10:00:00"}});
    eng::InstallData(world(), SF_TEST_DATA_DIR);
    // The shipped loading scene, and a light stand-in for the game scene it hands over to.
    const std::filesystem::path loading =
        std::filesystem::path(SF_TEST_DATA_DIR) / "scenes/loading.json";
    world().SetSceneBuilder([loading](eng::World& w, eng::Scene& scene, int index) {
      if (index == 0) eng::BuildJsonScene(w, scene, loading);
      if (index == 1) w.CreateGameObject("GameSceneStandIn", scene);
    });
  }

  std::vector<nlohmann::json> Events(const std::string& maskedToken) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& call : Calls("attribution", "track_event")) {
      if (call["event_token"] == maskedToken) out.push_back(call);
    }
    return out;
  }
};

TEST_F(LiveOpsAcrossScenesTest, TheThirdStartOfADaySendsItsMilestone) {
  eng::Prefs::SetInt(world(), "days", 2);
  eng::Prefs::SetInt(world(), "todaySession", 2);
  eng::Prefs::SetString(world(), "last_Session_Day", "12/27/2026 12:00:00 AM");
  world().LoadScene(0);
  Step(10);
  EXPECT_EQ(Events(platform::MaskToken("r2ncgu")).size(), 1u);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "3SessionSended", 0), 1);
}

TEST_F(LiveOpsAcrossScenesTest, PlayTimeGoesOnInTheGameScene) {
  world().LoadScene(0);
  Step();
  const float started = eng::Time::time(world());
  ASSERT_TRUE(RunUntil([this] { return world().activeScene().buildIndex() == 1; }, 60 * 30));
  StepSeconds(100);
  ASSERT_NE(CheckTimePush::instance(world()), nullptr);
  const float played = eng::Time::time(world()) - started;
  eng::Application::Pause(world(), true);
  Step();
  const std::vector<nlohmann::json> sent = Events(platform::MaskToken("hd4wyk"));
  ASSERT_EQ(sent.size(), 1u);
  const int seconds = std::stoi(sent[0]["partner_params"][0][1].get<std::string>());
  EXPECT_GT(played, 100);
  EXPECT_NEAR(seconds, played, 1.5);
}

}  // namespace
}  // namespace game::test
