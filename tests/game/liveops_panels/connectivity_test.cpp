// The connection check against a server on the loopback address: "bin" 2 sends nothing, "bin" 1
// probes on its interval one at a time, the first failure pauses the game behind the shipped
// panel, a network that comes back leaves it there, and retry restarts from the loading scene.
#include "game/liveops/panels/connectivity.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/liveops/connectivity_settings.h"
#include "game/liveops/remote_config_control.h"
#include "tests/game/liveops_panels/panels_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace game::test {
namespace {

using test_support::LoopbackHttpServer;

class ConnectivityTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    SetScenes({"loading", "game"}, [](eng::World& w, eng::Scene& scene, int index) {
      if (index == 0) w.CreateGameObject("LoadingMarker", scene);
    });
    // The shipped settings, pointed at the test's server and stepped up to test speed.
    const ConnectivitySettings& shipped =
        *eng::Assets::Load<ConnectivitySettings>(world(), "ConnectivitySettings");
    EXPECT_TRUE(shipped.Problem().empty());
    EXPECT_LE(shipped.timeoutSeconds, shipped.intervalSeconds);
    settings.url = server.url("/generate_204");
    settings.allowPlainLoopbackHttp = true;
    settings.intervalSeconds = 0.25f;
    settings.timeoutSeconds = 0.25f;
    panel = &Panel("NoConnectionPanel");
  }

  InternetChecker& Checker(int bin) {
    RemoteConfigControl& remote = CreateObject("Remote").AddComponent<RemoteConfigControl>();
    remote.bin = bin;
    eng::GameObject& object = CreateObject("InternetChecker", canvas);
    object.SetActive(false);
    InternetChecker& checker = object.AddComponent<InternetChecker>();
    checker.noInternetPanel = panel;
    checker.settings = &settings;
    object.SetActive(true);
    Step();
    return checker;
  }

  std::size_t Probes() { return Calls("http", "get").size(); }

  LoopbackHttpServer server;
  ConnectivitySettings settings;
  eng::GameObject* panel = nullptr;
};

TEST_F(ConnectivityTest, WithBinOtherThanOneNoRequestIsEverSent) {
  for (int bin : {2, 0, -1, 3}) {
    SCOPED_TRACE(bin);
    InternetChecker& checker = Checker(bin);
    StepWall(0.6f);
    EXPECT_FALSE(checker.probing());
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(Probes(), 0u);
    world().Destroy(checker.gameObject());
    Step();
  }
}

TEST_F(ConnectivityTest, OnlineProbesRepeatOnTheIntervalAndChangeNothing) {
  InternetChecker& checker = Checker(1);
  EXPECT_TRUE(checker.probing());
  ASSERT_TRUE(RunUntilWall([this] { return server.requests() >= 3; }));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(time->pause);
  // Each probe waits out the interval: three need at least two intervals of real time.
  EXPECT_GE(world().clock().realtimeSinceStartup(), 2 * settings.intervalSeconds);
}

TEST_F(ConnectivityTest, OfflinePausesBehindThePanelWhichStaysWhenTheNetworkComesBack) {
  server.Stop();
  InternetChecker& checker = Checker(1);
  ASSERT_TRUE(RunUntilWall([this] { return panel->activeSelf(); }));
  EXPECT_TRUE(time->pause);
  const std::vector<nlohmann::json> answers = Calls("http", "answer");
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back()["reached"], false);

  server.Start();
  ASSERT_TRUE(RunUntilWall([this] { return server.requests() >= 2; }));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(time->pause);

  checker.TryAgain();  // the panel's retry button, wired in the game scene
  Step(2);
  EXPECT_FALSE(time->pause);
  EXPECT_EQ(world().activeScene().buildIndex(), 0);
  EXPECT_NE(world().Find("LoadingMarker"), nullptr);
}

TEST_F(ConnectivityTest, AServerThatNeverAnswersCountsAsOfflineAndProbesNeverPileUp) {
  server.SetMode(LoopbackHttpServer::Mode::Silent);
  Checker(1);
  ASSERT_TRUE(RunUntilWall([this] { return panel->activeSelf(); }));
  StepWall(1);
  // Every probe ended before the next began: as many answers as probes, less the one out.
  const std::size_t probes = Probes();
  const std::size_t answers = Calls("http", "answer").size();
  EXPECT_GE(probes, 2u);
  EXPECT_TRUE(answers == probes || answers + 1 == probes) << answers << " of " << probes;
  EXPECT_EQ(static_cast<std::size_t>(server.connections()), probes);
}

TEST_F(ConnectivityTest, WithoutUsableSettingsNothingIsProbed) {
  struct Case {
    bool noSettings;
    const char* url;
    float interval;
    float timeout;
  };
  const Case cases[] = {
      {true, "", 5, 4},
      {false, "http://example.com/", 5, 4},   // plain HTTP off the loopback address
      {false, "https://example.com/", 5, 6},  // a time-out longer than the interval
      {false, "https://example.com/", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    log().Clear();
    ConnectivitySettings bad;
    bad.allowPlainLoopbackHttp = true;
    bad.url = c.url;
    bad.intervalSeconds = c.interval;
    bad.timeoutSeconds = c.timeout;
    RemoteConfigControl& remote = CreateObject("Remote").AddComponent<RemoteConfigControl>();
    remote.bin = 1;
    eng::GameObject& object = CreateObject("Checker");
    object.SetActive(false);
    InternetChecker& checker = object.AddComponent<InternetChecker>();
    checker.settings = c.noSettings ? nullptr : &bad;
    object.SetActive(true);
    Step();
    EXPECT_FALSE(checker.probing());
    std::size_t errors = 0;
    for (const eng::LogLine& line : log().Lines()) {
      if (line.level == eng::LogLevel::Error && line.text.find("InternetChecker") == 0) ++errors;
    }
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(Probes(), 0u);
    world().Destroy(object);
    world().Destroy(remote.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace game::test
