// The mission result panel as the shell opens it on a rated mission end: what the opening pauses,
// locks and hides, the rows and the EXP of each star count with and without the booster, the
// rewarded doubling, Next and Restart with their guard against a second tap, and how the shell
// closes it: after the interstitial, or at once with the rating prompt a second later.
#include "game/ui/mission_finish_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_joystick.h"
#include "game/liveops/iaa_controller.h"
#include "game/missions/mission.h"
#include "game/missions/mission_manager.h"
#include "game/player/input/input_manager.h"
#include "game/ui/login_manager.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::test {

namespace {

using eng::Prefs;

// Raises the scheduler's mission-complete event with a made-up result and follows the panel from
// its opening to its close. The shell opens the panel and pauses play; the opening's EXP is
// granted after a short wait or when a button closes the panel, whichever comes first, and play
// resumes once the interstitial is closed or a rating prompt has taken its place. Every grant
// passes through the user's EXP event into one shared list, so tests clear it before the part they
// measure. Loops must close the panel and any ad before the next case starts.
class MissionFinishTest : public ShellFixture {
 protected:
  // The panel is handed to the shell before Rewire. The listener keeps only the third argument of
  // the EXP event, the amount, which is all the tests compare.
  void SetUp() override {
    ShellFixture::SetUp();
    panelObject = &Panel("MissionFinishPanel");
    panel = panelObject->GetComponent<MissionFinishPanel>();
    shell->missionFinishPanel = panel;
    Rewire();
    user->expUpdate.Add([this](int, int, int amount) { granted.push_back(amount); });
    Step();
  }

  // A mission of the category that ended with these stars, its bonuses 10, 20 and 30.
  MissionResult Result(int stars, MissionCategory category = MissionCategory::Main,
                       bool showRate = false) {
    eng::GameObject& object = CreateObject("Ended");
    Mission& m = object.AddComponent<Mission>();
    m.category = category;
    m.manager = scheduler;
    // Three pairs of text and limit come first, in row order, then the three bonuses. Row 2
    // therefore shows "Beat them in 30 s" and a bonus of 20.
    m.conditions = {
        "Beat them in 45 s", 45, "Beat them in 30 s", 30, "Beat them in 20 s", 20, 10, 20, 30};
    MissionResult result(m, showRate, true, stars);
    world().Destroy(object);  // the result outlives its mission
    return result;
  }

  void Finish(const MissionResult& result) {
    scheduler->missionComplete.Raise(result);
    Step();
  }

  // Each press is followed by a step, so two in a row land on different frames. The ASSERT
  // requires the button to take the press, and on failure it leaves only this helper, not the
  // calling test.
  void Press(const std::string& path) {
    ASSERT_TRUE(Child(*panelObject, path).GetComponent<eng::Button>()->Press()) << path;
    Step();
  }

  eng::Text& Label(const std::string& path) {
    return *Child(*panelObject, path).GetComponent<eng::Text>();
  }

  eng::GameObject* panelObject = nullptr;
  MissionFinishPanel* panel = nullptr;
  std::vector<int> granted;
};

TEST_F(MissionFinishTest, OpeningStopsPlayAndClosingAfterTheInterstitialResumesIt) {
  eng::PointerEventData finger;
  // The stick is held before the mission ends, so that the opening has a touch to let go of.
  stick->OnPointerDown(finger);
  ASSERT_TRUE(stick->held());

  Finish(Result(2));
  EXPECT_TRUE(time->pause);
  EXPECT_FALSE(stick->held());
  EXPECT_TRUE(input->disableInput);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(panelObject->activeSelf());

  Press("Panel/Next");
  // The interstitial is not asked for in the frame of the press, so the test waits for the request
  // before looking at the list.
  UntilAdAsked();
  EXPECT_EQ(ads.interstitials, std::vector<std::string>{"FA_CompleteMission"});
  // Nothing resumes while the ad is up.
  EXPECT_TRUE(time->pause);
  EXPECT_TRUE(input->disableInput);
  EXPECT_TRUE(panelObject->activeSelf());

  ads.CloseAll();
  Step();
  EXPECT_FALSE(time->pause);
  EXPECT_FALSE(input->disableInput);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_FALSE(rateUs->activeSelf());
}

// Bonuses add up over the stars: two stars give 150 + 10 + 20 = 180, and a booster of 2 makes that
// 360. Three stars give 210 and 420.
TEST_F(MissionFinishTest, RowsAndTheOpeningsExpByStarsWithAndWithoutTheBooster) {
  // Stars earn 10, 20 and 30 on a base of 150; the booster multiplies the whole.
  struct Case {
    int stars;
    float booster;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 150}, {1, 1, 160}, {2, 1, 180}, {3, 1, 210},
      {0, 2, 300}, {1, 2, 320}, {2, 2, 360}, {3, 2, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars, booster " << c.booster);
    user->BoostEXP(c.booster, 600);
    granted.clear();
    Finish(Result(c.stars));
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(k);
      // Row k is lit from k stars on, so two stars light rows 1 and 2 and leave row 3 in the fail
      // colours.
      const bool lit = c.stars >= k;
      const std::string row = "Panel/Row" + std::to_string(k);
      EXPECT_EQ(Child(*panelObject, row + "/Star").GetComponent<eng::Image>()->sprite(),
                lit ? panel->starON : panel->starOFF);
      EXPECT_EQ(Child(*panelObject, row).GetComponent<eng::Image>()->color(),
                lit ? panel->winColor : panel->failColor);
      const eng::Color textColor = lit ? eng::Color{1, 1, 1, 1} : eng::Color{1, 0, 0, 1};
      EXPECT_EQ(Label(row + "/Condition").color(), textColor);
      // A row names its own bonus, lit or not and without the booster, so the three texts are the
      // same in all eight cases.
      EXPECT_EQ(Label(row + "/Exp").text(), std::to_string(k * 10));
    }
    EXPECT_EQ(Label("Panel/Row2/Condition").text(), "Beat them in 30 s");
    // Real time: the grant comes while the game is paused, and not before 2 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(granted.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(granted, std::vector<int>{c.expected});
    Press("Panel/Next");
    UntilAdAsked();
    ads.CloseAll();
    Step();
    NextCase();
  }
}

// Three stars are worth 210 before the booster, and twice that is 420. Doubling the boosted 420
// would give 840, so the expected amount shows that the video works from the unboosted sum.
TEST_F(MissionFinishTest, TheRewardedVideoGrantsTwiceTheOpeningsExpEachTimeItIsWatched) {
  user->BoostEXP(2, 600);  // the doubling is not boosted
  Finish(Result(3));
  // Waits out the opening's own grant, so that clearing the list leaves only what the videos add.
  StepSeconds(2.1f);
  granted.clear();
  Press("Panel/ClaimX3");
  Press("Panel/ClaimX3");
  EXPECT_EQ(granted, (std::vector<int>{420, 420}));  // 2 x 210
  // The third video is asked for but earns nothing: the request count reaches three while the
  // grants stay at two.
  ads.earns = false;
  Press("Panel/ClaimX3");
  EXPECT_EQ(granted.size(), 2u);
  EXPECT_EQ(ads.rewarded.size(), 3u);
  EXPECT_EQ(ads.rewarded.front(), "RW_EXP_X3_MISSION");
  EXPECT_TRUE(panelObject->activeSelf());
}

// Pressing at 0.5 s brings the grant forward to the press. The 3 s that follow run past the moment
// it was first due, so a wait left running would show up as a second 160.
TEST_F(MissionFinishTest, ClosingWithinTwoSecondsGrantsTheOpeningsExpOnce) {
  for (const char* button : {"Panel/Next", "Panel/Restart"}) {
    SCOPED_TRACE(button);
    granted.clear();
    Finish(Result(1));
    StepSeconds(0.5f);
    Press(button);
    EXPECT_EQ(granted, std::vector<int>{160});
    UntilAdAsked();
    ads.CloseAll();
    StepSeconds(3);
    EXPECT_EQ(granted, std::vector<int>{160});
    EXPECT_FALSE(panelObject->activeSelf());
    NextCase();
  }
}

// Next moves the index from 1 to 2 for a main mission and leaves it at 1 for a challenge. The
// later taps are still taken by their buttons, as Press asserts, so it is their effect that has to
// be ignored.
TEST_F(MissionFinishTest, ADoubleTapOnNextWhileTheAdLoadsMovesTheStoryOnce) {
  struct Case {
    MissionCategory category;
    int indexAfter;
  };
  const Case cases[] = {{MissionCategory::Main, 2}, {MissionCategory::Challenge, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CategoryName(c.category));
    scheduler->missionIndex = 1;
    // Requests pile up across cases, so the list is emptied for the count of one below to mean
    // this case alone.
    ads.interstitials.clear();
    Finish(Result(0, c.category));
    Press("Panel/Next");
    Press("Panel/Next");
    Press("Panel/Restart");
    EXPECT_EQ(scheduler->missionIndex, c.indexAfter);
    UntilAdAsked();
    EXPECT_EQ(ads.interstitials.size(), 1u);
    ads.CloseAll();
    Step();
    EXPECT_FALSE(panelObject->activeSelf());
    NextCase();
  }
}

TEST_F(MissionFinishTest, NextBringsTheMainMissionThreeGameSecondsAfterPlayResumes) {
  scheduler->gameObject().SetActive(true);
  Step();
  // The scheduler was just switched on and may have a mission of its own; clearing it means that a
  // live one later can only come from Next.
  scheduler->ClearMission();
  scheduler->missionIndex = 1;
  Finish(Result(3));
  Press("Panel/Next");
  StepSeconds(5);  // the ad is up and the game paused: the wait stands still
  EXPECT_FALSE(MissionManager::Live(scheduler->mainMission));
  ads.CloseAll();
  // 2.8 s after the ad closes is short of the 3 s wait, and 0.4 s more passes it.
  StepSeconds(2.8f);
  EXPECT_FALSE(MissionManager::Live(scheduler->mainMission));
  StepSeconds(0.4f);
  ASSERT_TRUE(MissionManager::Live(scheduler->mainMission));
  EXPECT_EQ(scheduler->mainMission->gameObject().name(), "Story2");
}

// The index stays at 1, so Story1 comes back, and it is live right after the press with no ad
// closed and no time waited.
TEST_F(MissionFinishTest, RestartStartsTheSameMissionAtOnce) {
  scheduler->missionIndex = 1;
  scheduler->previousMission = MissionCategory::Main;
  Finish(Result(2));
  Press("Panel/Restart");
  EXPECT_EQ(scheduler->missionIndex, 1);
  ASSERT_TRUE(MissionManager::Live(scheduler->mainMission));
  EXPECT_EQ(scheduler->mainMission->gameObject().name(), "Story1");
}

// A prompt needs both a result that asks for it and a stored value of 0. It is pending as soon as
// the panel opens, so Next can already choose between it and the interstitial.
TEST_F(MissionFinishTest, ADueRatingPromptReplacesTheInterstitialAndComesASecondLater) {
  struct Case {
    bool resultAsks;
    int showedRate;
    bool prompted;
  };
  const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asks " << c.resultAsks << ", rated " << c.showedRate);
    Prefs::SetInt(world(), SceneUIManager::kShowedRateKey, c.showedRate);
    ads.interstitials.clear();
    // The first case leaves the prompt open, and it must be hidden again for the next case to
    // prove anything.
    rateUs->SetActive(false);
    Finish(Result(1, MissionCategory::Main, c.resultAsks));
    EXPECT_EQ(shell->showRatePending(), c.prompted);
    Press("Panel/Next");
    if (!c.prompted) UntilAdAsked();  // a prompt takes the interstitial's place
    EXPECT_EQ(ads.interstitials.empty(), c.prompted);
    ads.CloseAll();
    Step();
    // Closed either way, play resumed.
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(time->pause);
    EXPECT_FALSE(input->disableInput);
    // 0.9 s and then 0.2 s more bracket the one-second delay, counted from the close and not from
    // the press.
    StepSeconds(0.9f);
    EXPECT_FALSE(rateUs->activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(rateUs->activeSelf(), c.prompted);
    EXPECT_FALSE(shell->showRatePending());
    NextCase();
  }
}

}  // namespace
}  // namespace game::test
