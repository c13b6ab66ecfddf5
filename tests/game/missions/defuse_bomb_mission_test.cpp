// The bomb: active, reported and announced from its start, with the bomb handed to the widget;
// the clock from 5 s; the warning effect late in the time or near the bomb (height left out);
// the time-out without a minigame, which an opened minigame holds off; real time while paused;
// the widget's verdicts (a success a second later, with the achievement; one verdict only); and
// the widget taken away however the mission ends or is abandoned.
#include "game/missions/defuse_bomb_mission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/bomb_hud.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Runs a bomb mission under the scheduler and watches it through two recording components, one for
// the notice and one for the defuse widget. SetUp wires them into the shared UI and references,
// then Start builds a 60 s bomb at the origin, launches it and returns the live mission. From
// there a test steps time, moves the hero or calls the panel and verdict methods directly, and
// reads the outcome from results, the widget and the defused counter. A case that leaves a bomb
// running has to clear it before the next Start.
class BombNotices : public eng::Component, public IEmergencyNotice {
  SF_TYPE(BombNotices)
 public:
  void SetNotification(const std::string& text, const std::string& icon) override {
    // Text and icon are joined so that one comparison covers both, as in "DEFUSE THE
    // BOMB!!!|bomb_icon".
    shown.push_back(text + "|" + icon);
  }
  std::vector<std::string> shown;
};

// The widget as the mission sees it: what it was handed, and whether it shows.
class BombWidget : public eng::Component, public IDefuseBombHud {
  SF_TYPE(BombWidget)
 public:
  void SetMission(DefuseBombMission* mission) override {
    bomb = mission;
    // Keeps a history of true for a mission handed over and false for a null, so a test can check
    // that the last call was the release.
    handed.push_back(mission != nullptr);
  }
  eng::Ref<DefuseBombMission> bomb;
  std::vector<bool> handed;
};

class DefuseBombTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    notices = &CreateObject("Notice").AddComponent<BombNotices>();
    ui->emergeciesUI = notices;
    eng::GameObject& widgetObject = CreateObject("DefuseBomb");
    // Hidden from the start, so a widget seen active later must have been shown by the mission.
    widgetObject.SetActive(false);
    widget = &widgetObject.AddComponent<BombWidget>();
    ui->defuseBombUI = widget;
    hub = &CreateObject("Hub").AddComponent<AchievementObserver>();
    refs->achievementObserver = hub;
    hub->onPlayerDefuseBomb.Add([this] { ++defused; });
  }

  // A bomb of 60 s at the origin, its warning effect a hidden child.
  DefuseBombMission* Start() {
    // This is only the template. Start returns what Live finds after the launch, which can be
    // null, so callers assert on it before use.
    DefuseBombMission& bomb = Template<DefuseBombMission>("Bomb");
    bomb.timeLimit = 60;
    bomb.icon = "bomb_icon";
    eng::GameObject& warning = CreateObject("Warning", &bomb.gameObject());
    warning.SetActive(false);
    bomb.indicatorEffect = &warning;
    Launch(bomb);
    return Live<DefuseBombMission>();
  }
  bool WidgetShown() const { return widget->gameObject().activeSelf(); }
  static bool WarningOn(const DefuseBombMission& bomb) {
    return bomb.indicatorEffect->activeSelf();
  }

  BombNotices* notices = nullptr;
  BombWidget* widget = nullptr;
  AchievementObserver* hub = nullptr;
  int defused = 0;
};

TEST_F(DefuseBombTest, TheBombIsActiveReportedAndHandedToTheWidgetAtOnce) {
  DefuseBombMission* bomb = Start();
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->isMissionActive);
  EXPECT_TRUE(bomb->trackingSended);
  EXPECT_EQ(notices->shown, std::vector<std::string>{"DEFUSE THE BOMB!!!|bomb_icon"});
  EXPECT_TRUE(WidgetShown());
  EXPECT_EQ(widget->bomb.Get(), bomb);
  EXPECT_FALSE(bomb->defusePanelOpened);
}

TEST_F(DefuseBombTest, TheClockShowsFromFiveSecondsAndTheWarningLateOrNearTheBomb) {
  struct Case {
    const char* what;
    eng::Vec3 hero;
    float at;  // seconds into the mission
    bool clock;
    bool warning;
  };
  // The late warning starts at 70 % of 60 s, which is 42 s, so 41.8 and 42.2 bracket it. The last
  // case is about 49 m away in a straight line (29 across, 40 up) yet still warns, because only
  // the 29 m on the ground count.
  const Case cases[] = {
      {"far, early", {100, 0, 0}, 4.9f, false, false},
      {"far, after 5 s", {100, 0, 0}, 5.2f, true, false},
      {"far, before 70 % of the time", {100, 0, 0}, 41.8f, true, false},
      {"far, after 70 % of the time", {100, 0, 0}, 42.2f, true, true},
      {"29 m away", {0, 0, 29}, 1, false, true},
      {"31 m away", {31, 0, 0}, 1, false, false},
      {"straight above, 80 m up", {0, 80, 0}, 1, false, true},
      {"29 m across, 40 m up", {29, 40, 0}, 1, false, true},
  };
  // The first case expects no clock, so it must not start out visible.
  clock->SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroAt(c.hero);
    DefuseBombMission* bomb = Start();
    ASSERT_NE(bomb, nullptr);
    StepSeconds(c.at - frameDelta());
    EXPECT_EQ(clock->activeSelf(), c.clock);
    EXPECT_EQ(WarningOn(*bomb), c.warning);
    // The bomb is still running here. Clearing it and stepping once keeps it from reaching into
    // the next case.
    scheduler->gameObject().SetActive(false);
    scheduler->ClearMission();
    Step();
  }
}

TEST_F(DefuseBombTest, TheTimeOutFailsWithTheResultPanelUnlessAMinigameWasOpened) {
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "a minigame open" : "no minigame");
    results.clear();
    DefuseBombMission* bomb = Start();
    ASSERT_NE(bomb, nullptr);
    if (opened) {
      StepSeconds(10);
      bomb->DefusePanelOpened();
    }
    // Both cases arrive at 59.9 s: the opened one has already spent 10 s and waits 49.9 more. The
    // next 0.2 s then crosses the 60 s limit.
    StepSeconds(59.9f - (opened ? 10 : 0));
    EXPECT_TRUE(results.empty());
    StepSeconds(0.2f);
    if (!opened) {
      ASSERT_EQ(results.size(), 1u);
      EXPECT_FALSE(results[0].success);
      EXPECT_GE(results[0].stars, 0);
      EXPECT_LE(results[0].stars, 3) << "a random star count, even for a failure";
      EXPECT_FALSE(WidgetShown());
      EXPECT_EQ(widget->handed.back(), false);
      continue;
    }
    StepSeconds(120);
    EXPECT_TRUE(results.empty()) << "an open minigame waits for its verdict however long";
    EXPECT_TRUE(WidgetShown());
    // The verdict of a failure takes effect within the call, so the result is checked without a
    // step.
    bomb->OnDefuseFailed();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_FALSE(WidgetShown());
    scheduler->gameObject().SetActive(false);
  }
  EXPECT_EQ(defused, 0);
}

TEST_F(DefuseBombTest, TheBombCountsRealTimeWhilePausedAndGameTimeOtherwise) {
  struct Case {
    const char* what;
    bool pause;
    float timeScale;
    float realSeconds;
    float counted;
  };
  // Slow motion at 0.2 turns 10 real seconds into 2 counted ones, while a pause leaves all 10
  // counting.
  const Case cases[] = {
      {"in play", false, 1, 10, 10},
      {"paused by a panel", true, 1, 10, 10},
      {"in slow motion", false, 0.2f, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DefuseBombMission* bomb = Start();
    ASSERT_NE(bomb, nullptr);
    time->expectedTimeScale = c.timeScale;
    time->pause = c.pause;
    // One step under the new settings comes before the baseline is read, so only the measured
    // stretch is compared.
    Step();
    const float before = bomb->elapsedTime;
    StepSeconds(c.realSeconds);
    EXPECT_NEAR(bomb->elapsedTime - before, c.counted, 0.05f);
    // The time manager is shared by all the cases, so pause and scale go back to normal before the
    // next bomb starts.
    time->pause = false;
    time->expectedTimeScale = 1;
    scheduler->gameObject().SetActive(false);
    scheduler->ClearMission();
    Step();
  }
  SCOPED_TRACE("the bomb goes off while the game is paused");
  results.clear();
  DefuseBombMission* bomb = Start();
  ASSERT_NE(bomb, nullptr);
  time->pause = true;
  StepSeconds(60.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
}

TEST_F(DefuseBombTest, ASuccessEndsTheMissionASecondLaterWithTheAchievement) {
  DefuseBombMission* bomb = Start();
  ASSERT_NE(bomb, nullptr);
  bomb->DefusePanelOpened();
  bomb->OnDefuseSuccess();
  bomb->OnDefuseFailed();  // a second verdict changes nothing
  // 0.9 s and then 1.1 s after the verdict bracket the one-second delay. The achievement is raised
  // with the result, not with the verdict.
  StepSeconds(0.9f);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(defused, 0);
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(defused, 1);
  EXPECT_FALSE(WidgetShown());
  Step();
  EXPECT_EQ(Live<DefuseBombMission>(), nullptr);
}

TEST_F(DefuseBombTest, AnAbandonedBombTakesTheWidgetAway) {
  DefuseBombMission* bomb = Start();
  ASSERT_NE(bomb, nullptr);
  StepSeconds(8);
  // Asserted first, since a clock that never showed would make the later check for a hidden one
  // meaningless.
  ASSERT_TRUE(clock->activeSelf());
  scheduler->ClearMission();
  EXPECT_FALSE(WidgetShown());
  EXPECT_EQ(widget->bomb.Get(), nullptr);
  EXPECT_FALSE(clock->activeSelf());
  // Time runs on to show that no late result arrives from the abandoned bomb.
  StepSeconds(2);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(defused, 0);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::BombNotices, "Test.BombNotices", SF_BASES(eng::Component));
SF_REGISTER(game::test::BombWidget, "Test.BombWidget", SF_BASES(eng::Component));
