// The panels the shell opens over the hidden HUD at a mission's end and at the hero's death,
// built from the shipped templates: what each opening stops and each closing brings back, with
// the interstitial at its placement; death -> revive and death -> restart; the cash payouts of
// the completion and prize panels, whose close pays what is unpaid exactly once; the prize draw
// at its edge; and the answer guards, which a rewarded video that ends without a reward re-arms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/video/video_clips.h"
#include "engine/video/video_player.h"
#include "game/foundation/assets/skill.h"
#include "game/liveops/iaa_controller.h"
#include "game/missions/mission.h"
#include "game/missions/mission_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/states_ref.h"
#include "game/ui/login_manager.h"
#include "game/ui/mission_finish_panel.h"
#include "game/ui/panels/complete_panel.h"
#include "game/ui/panels/dead_panel.h"
#include "game/ui/panels/fail_panel.h"
#include "game/ui/panels/prize_panel.h"
#include "game/ui/panels/skill_info_box_complete_ui.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::test {
namespace {

// Runs the shell's end-of-mission and death panels through real button presses, from the opening
// to the return of play. The fixture gives the shell its shipped panels and a hero who is already
// dead, then offers helpers that press, look up children and check whether play is stopped or
// back. Most tests follow one path: open, answer, wait until an ad is asked for, close the ad,
// step, and check that play resumed. Two derived fixtures add the cash bookkeeping for the
// completion and prize panels. Random draws and ads are scripted, so each outcome is fixed.
class ResultPanelsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    MakeHero(true);
    // The restart after a death puts the hero at a spawn point, so the spawner needs one.
    spawner->spawnPoints.emplace_back(&CreateObject("SpawnPoint").transform());
    BuildHeroStates();

    finishObject = &Panel("MissionFinishPanel");
    deadObject = &Panel("DeadPanel");
    completeObject = &Panel("CompletePanel");
    prizeObject = &Panel("PrizePanel");
    failObject = &Panel("FailPanel");
    shell->missionFinishPanel = finishObject->GetComponent<MissionFinishPanel>();
    shell->deadUI = deadObject;
    shell->completeUI = completeObject;
    shell->prizeUI = prizeObject;
    shell->failedUI = failObject;
    // Comes after all the panel fields are filled, so that the shell is wired with these panels.
    Rewire();
    Step();
  }

  // The hero's state machine with the two states the death panel reaches: the dead one he is in
  // and the walk he revives into.
  void BuildHeroStates() {
    eng::GameObject& heroObject = hero->gameObject();
    heroObject.SetActive(true);
    fsm = &heroObject.AddComponent<StateMachineController>();
    StatesRef& states = heroObject.AddComponent<StatesRef>();
    walk = &CreateObject("walk", &heroObject).AddComponent<TestState>();
    dead = &CreateObject("dead", &heroObject).AddComponent<TestState>();
    // Both states write to one journal, which belongs to the fixture.
    walk->journal = dead->journal = &journal;
    states.walk = walk;
    fsm->stateRef = &states;
    fsm->playerManager = hero;
    fsm->currentState = dead;
    hero->fsm = fsm;
    heroHealth->maxHealth = 100;
    // Health starts at 0 of 100, so a revive that forgot to refill it would be noticed.
    heroHealth->health = 0;
  }

  // Makes the result of a won mission and at once hands the mission's object over for destruction.
  // The panels therefore have to work from the result itself. A test that wants a loss clears
  // success on the copy it receives.
  MissionResult Won(MissionCategory category = MissionCategory::Main) {
    eng::GameObject& object = CreateObject("Ended");
    Mission& m = object.AddComponent<Mission>();
    m.category = category;
    m.manager = scheduler;
    MissionResult result(m, false, true, 3);
    result.success = true;
    world().Destroy(object);
    return result;
  }

  // A mission that stays in the scene for the prize and failure panels.
  Mission& Live(MissionCategory category) {
    Mission& m = CreateObject("Live", templates).AddComponent<Mission>();
    m.category = category;
    m.manager = scheduler;
    return m;
  }

  // Fails when the button refuses the press, so a disabled button cannot pass as a tap without
  // effect. The step afterwards lets the panel react before the caller looks. The assertion ends
  // only this helper, not the calling test.
  void Press(eng::GameObject& panel, const std::string& path) {
    ASSERT_TRUE(Child(panel, path).GetComponent<eng::Button>()->Press()) << path;
    Step();
  }

  // Asks for the whole hierarchy, so a child under a hidden panel or row counts as not shown.
  bool Shown(eng::GameObject& panel, const std::string& path) {
    return Child(panel, path).activeInHierarchy();
  }

  // Puts a finger on the stick before a panel opens. Without it, the later check that the stick is
  // not held would pass even if the panel never released it.
  void HoldTheStick() {
    eng::PointerEventData finger;
    stick->OnPointerDown(finger);
    ASSERT_TRUE(stick->held());
  }

  // The game is paused, the stick released and the HUD hidden for each of these panels. Only the
  // input lock differs: the death panel leaves input enabled, while the others disable it.
  void ExpectPlayStopped(bool inputLocked) {
    EXPECT_TRUE(time->pause);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(input->disableInput, inputLocked);
    EXPECT_FALSE(hud->activeSelf());
  }

  // The counterpart of ExpectPlayStopped. The stick is left out, since nothing presses it again
  // when play returns.
  void ExpectPlayBack() {
    EXPECT_FALSE(time->pause);
    EXPECT_FALSE(input->disableInput);
    EXPECT_TRUE(hud->activeSelf());
  }

  eng::GameObject* finishObject = nullptr;
  eng::GameObject* deadObject = nullptr;
  eng::GameObject* completeObject = nullptr;
  eng::GameObject* prizeObject = nullptr;
  eng::GameObject* failObject = nullptr;
  StateMachineController* fsm = nullptr;
  TestState* walk = nullptr;
  TestState* dead = nullptr;
  Journal journal;
};

TEST_F(ResultPanelsTest, EachPanelStopsPlayAndItsCloseBringsItBackAfterItsInterstitial) {
  struct Case {
    const char* panel;
    std::function<void()> open;
    eng::GameObject* object;
    bool locksInput;
    std::function<void()> answer;
    const char* placement;
  };
  // The completion panel is reached by the longer way: a won mission raises the result panel, and
  // its Next button leads on. The checks then look at the completion panel, so its row opens in
  // two stages.
  const Case cases[] = {
      {"death", [&] { hero->Die(); }, deadObject, false,
       [&] { Press(*deadObject, "Panel/Restart"); }, "FA_Die"},
      {"prize", [&] { shell->OpenPrize(); }, prizeObject, true,
       [&] { Press(*prizeObject, "Panel/Close"); }, "FA_CompleteMission"},
      {"failure", [&] { shell->OpenFailed(); }, failObject, true,
       [&] { Press(*failObject, "Panel/Continue"); }, "FA_FailMission"},
      {"completion",
       [&] {
         scheduler->missionComplete.Raise(Won());
         Step();
         Press(*finishObject, "Panel/Next");
       },
       completeObject, true, [&] { Press(*completeObject, "Panel/Close"); }, "FA_CompleteMission"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    NextCase();
    // The placements are compared as a complete list, so requests left from the previous row have
    // to go first.
    ads.interstitials.clear();
    // Starts each row unlocked, so that a lock found after opening was set by this panel.
    input->disableInput = false;
    HoldTheStick();
    c.open();
    Step();
    ExpectPlayStopped(c.locksInput);
    EXPECT_TRUE(c.object->activeSelf());
    // Opening a panel asks for no ad; only the answer does.
    EXPECT_TRUE(ads.interstitials.empty());

    c.answer();
    UntilAdAsked();
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{c.placement});
    EXPECT_TRUE(time->pause) << "nothing resumes while the ad is up";
    EXPECT_TRUE(c.object->activeSelf());
    // Play returns and the panel hides only once the interstitial has closed, which is why the
    // same checks are made on both sides of this call.
    ads.CloseAll();
    Step();
    ExpectPlayBack();
    EXPECT_FALSE(c.object->activeSelf());
  }
}

TEST_F(ResultPanelsTest, AWonMissionsResultGoesOnToTheCompletionPanelAndALossDoesNot) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    NextCase();
    ads.interstitials.clear();
    // Both rounds start from the same result and differ only in the success flag.
    MissionResult result = Won();
    result.success = won;
    scheduler->missionComplete.Raise(result);
    Step();
    Press(*finishObject, "Panel/Next");
    // Won, the result gives way to the completion panel at once; lost, it waits for the ad.
    EXPECT_EQ(finishObject->activeSelf(), !won);
    EXPECT_EQ(completeObject->activeSelf(), won);
    // The login check waits for play to come back.
    EXPECT_FALSE(login->PopupLogin && login->PopupLogin->activeSelf());
    // After a win this wait must bring no ad, as the completion panel is still open and the game
    // stays paused. After a loss it brings the one for the result panel.
    UntilAdAsked();
    if (won) {
      EXPECT_TRUE(ads.interstitials.empty());
      EXPECT_TRUE(time->pause);
      Press(*completeObject, "Panel/Close");
      // The winning path asks for its ad only here, after the second panel has been closed.
      UntilAdAsked();
    }
    ads.CloseAll();
    Step();
    ExpectPlayBack();
    EXPECT_FALSE(completeObject->activeSelf());
  }
}

TEST_F(ResultPanelsTest, DeathThenReviveStandsTheHeroUpWhereHeFellWithFullHealth) {
  // Far from the spawn point, so standing up in place can be told from respawning.
  hero->transform().SetPosition({40, 0, 40});
  hero->Die();
  Step();
  ASSERT_TRUE(deadObject->activeSelf());
  Press(*deadObject, "Panel/Revive");
  EXPECT_EQ(ads.rewarded, std::vector<std::string>{"RW_REVIVE"});
  EXPECT_EQ(fsm->GetCurrentState(), walk);
  EXPECT_EQ(heroHealth->health, 100);
  EXPECT_EQ(hero->transform().position(), (eng::Vec3{40, 0, 40}));
  EXPECT_FALSE(deadObject->activeSelf());
  ExpectPlayBack();
  EXPECT_TRUE(ads.interstitials.empty());
  // No mission comes of a revive.
  StepSeconds(4);
  EXPECT_FALSE(MissionManager::Live(scheduler->mainMission));
}

TEST_F(ResultPanelsTest, DeathThenRestartRespawnsTheHeroAbandonsTheMissionAndStartsItAgain) {
  // Activating the scheduler starts the first mission, which the restart then has to abandon.
  scheduler->gameObject().SetActive(true);
  Step();
  ASSERT_TRUE(MissionManager::Live(scheduler->mainMission));
  // A reference that becomes false once the mission object is gone. It shows at the end that the
  // live mission is a new one.
  const eng::Ref<Mission> before = scheduler->mainMission;
  hero->transform().SetPosition({40, 0, 40});
  hero->Die();
  Step();
  Press(*deadObject, "Panel/Restart");
  UntilAdAsked();
  ads.CloseAll();
  Step();
  EXPECT_EQ(hero->transform().position(), (eng::Vec3{0, 1, 0}));  // above the spawn point
  EXPECT_EQ(fsm->GetCurrentState(), walk);
  EXPECT_EQ(heroHealth->health, 100);
  ExpectPlayBack();
  EXPECT_FALSE(MissionManager::Live(scheduler->mainMission)) << "the mission was abandoned";
  // Just past the 3 s of game time between missions. The wait starts after play is back, since the
  // clock stands still under the panel.
  StepSeconds(3.2f);
  ASSERT_TRUE(MissionManager::Live(scheduler->mainMission));
  EXPECT_FALSE(before) << "a new copy of the mission, not the abandoned one";
  // The index has not moved, so the death costs no story progress.
  EXPECT_EQ(scheduler->missionIndex, 0);
}

TEST_F(ResultPanelsTest, TheDeathPanelTakesOneAnswerUnlessTheVideoEndedWithoutAReward) {
  struct Case {
    const char* name;
    bool videoReady;
    const char* first;
    const char* second;
    bool secondActs;
  };
  // In the first two rows the first answer is accepted and the second must do nothing. In the last
  // two no video is available, so the first tap decides nothing and the panel must accept another
  // answer.
  const Case cases[] = {
      {"restart then revive", true, "Panel/Restart", "Panel/Revive", false},
      {"revive then restart", true, "Panel/Revive", "Panel/Restart", false},
      {"no video, then restart", false, "Panel/Revive", "Panel/Restart", true},
      {"no video, then revive again", false, "Panel/Revive", "Panel/Revive", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    ads.ready = c.videoReady;
    ads.interstitials.clear();
    ads.rewarded.clear();
    // An earlier row may have revived the hero into the walk, so he is put back into the dead
    // state.
    fsm->currentState = dead;
    hero->Die();
    Step();
    ASSERT_TRUE(deadObject->activeSelf());
    Press(*deadObject, c.first);
    UntilAdAsked();
    ads.ready = true;  // a video is ready by the second tap
    // Interstitials and rewarded videos are counted together, because the second answer may ask
    // for either. It has acted exactly when the sum grows.
    const std::size_t asked = ads.interstitials.size() + ads.rewarded.size();
    // An accepted revive has already hidden the panel, and pressing a hidden button would fail the
    // test instead of counting as no answer.
    if (deadObject->activeSelf() && Shown(*deadObject, c.second)) Press(*deadObject, c.second);
    UntilAdAsked();
    EXPECT_EQ(ads.interstitials.size() + ads.rewarded.size() > asked, c.secondActs);
    ads.CloseAll();
    Step();
    // Closes a panel that is still open, so that play is back before the next row.
    if (deadObject->activeSelf()) shell->CloseDead(false);
    ExpectPlayBack();
  }
}

TEST_F(ResultPanelsTest, TheFailurePanelRetriesOnlyAfterAnEarnedVideoAndIsAnsweredOnce) {
  scheduler->gameObject().SetActive(true);
  Step();
  // Activation has started a mission of its own. It is cleared and the state set by hand, so that
  // the failed mission is the second of the story.
  scheduler->ClearMission();
  scheduler->missionIndex = 1;
  scheduler->previousMission = MissionCategory::Main;
  Mission& failed = Live(MissionCategory::Main);

  // No video to watch: the panel stays, answerable, and the game stays paused behind it.
  ads.ready = false;
  shell->OpenFailed(&failed);
  Step();
  Press(*failObject, "Panel/Retry");
  EXPECT_TRUE(failObject->activeSelf());
  EXPECT_TRUE(shell->failedOpened());
  EXPECT_TRUE(time->pause);

  // Watched to the end: the same story mission again, 3 s of game time later.
  ads.ready = true;
  Press(*failObject, "Panel/Retry");
  // Called directly because the panel is hidden and has no button to press. If it were accepted,
  // it would ask for an interstitial, and the check two lines below would fail.
  failObject->GetComponent<FailPanel>()->Continue();  // a second answer does nothing
  EXPECT_EQ(ads.rewarded.size(), 1u);
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_FALSE(failObject->activeSelf());
  ExpectPlayBack();
  // 2.8 s is still short of the 3 s wait. The next 0.4 s bring it to 3.2 s, so the two checks
  // enclose the moment of the start.
  StepSeconds(2.8f);
  EXPECT_FALSE(MissionManager::Live(scheduler->mainMission));
  StepSeconds(0.4f);
  ASSERT_TRUE(MissionManager::Live(scheduler->mainMission));
  EXPECT_EQ(scheduler->mainMission->gameObject().name(), "Story1");
  EXPECT_EQ(scheduler->missionIndex, 1);
}

TEST_F(ResultPanelsTest, TheStoryMovesOnAfterThePrizeAndTheDeclinedFailureOfAStoryMissionOnly) {
  struct Case {
    const char* name;
    MissionCategory category;
    bool prize;  // else the declined failure
    int indexAfter;
  };
  // All rows begin at index 1. Only a mission of category Main moves it to 2; a challenge or an
  // emergency leaves it at 1, however the mission ended.
  const Case cases[] = {
      {"prize, story", MissionCategory::Main, true, 2},
      {"prize, challenge", MissionCategory::Challenge, true, 1},
      {"failure, story", MissionCategory::Main, false, 2},
      {"failure, emergency", MissionCategory::Emergency, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    scheduler->missionIndex = 1;
    Mission& mission = Live(c.category);
    if (c.prize) {
      // Scripted before ShowComplete, which makes the roll itself. The draw of 0 is a win.
      random().ScriptInts({0});  // the completion roll offers the prize
      shell->ShowComplete(&mission);
      ASSERT_TRUE(prizeObject->activeSelf());
      Press(*prizeObject, "Panel/Close");
    } else {
      shell->OpenFailed(&mission);
      Step();
      Press(*failObject, "Panel/Continue");
    }
    UntilAdAsked();
    ads.CloseAll();
    Step();
    ExpectPlayBack();
    EXPECT_EQ(scheduler->missionIndex, c.indexAfter);
  }
}

TEST_F(ResultPanelsTest,
       TheCompletionRollOffersThePrizeAtFortyNineAndNotAtFiftyOrOnTheFirstMission) {
  struct Case {
    int draw;
    int missionIndex;
    bool prize;
  };
  // Draws 49 and 50 sit on either side of the limit. The last row has a winning draw of 0 but
  // index 0, so the first mission alone rules the prize out.
  const Case cases[] = {
      {0, 1, true}, {49, 1, true}, {50, 1, false}, {100, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", index " << c.missionIndex);
    NextCase();
    scheduler->missionIndex = c.missionIndex;
    Mission& mission = Live(MissionCategory::Main);
    shell->OpenSkinUnlock(&mission);
    // The draw is set while the skin panel is open, because the roll is made when that panel
    // closes.
    random().ScriptInts({c.draw});
    shell->CloseSkinUnlock();
    Step();
    EXPECT_EQ(prizeObject->activeSelf(), c.prize);
    if (c.prize) {
      ExpectPlayStopped(true);
      // The prize panel is closed through the shell, and its ad has to close too before play
      // returns. Rows without a prize skip this.
      shell->ClosePrize();
      UntilAdAsked();
      ads.CloseAll();
      Step();
    }
    // Without a prize nothing else is on screen, so play is back at once.
    ExpectPlayBack();
  }
}

// Adds cash and energy bookkeeping to the panel tests and opens the completion panel directly,
// without a mission result before it. Amounts are measured from the moment of opening.
class CompletionPayoutTest : public ResultPanelsTest {
 protected:
  void SetUp() override {
    ResultPanelsTest::SetUp();
    // The offers play video clips, so the clip data needs a directory before any panel opens.
    eng::VideoClips::SetDataDir(world(), SF_TEST_DATA_DIR);
    // Two offers to show: the cash row with them is the one on screen.
    user->allEndscreenUnlockableSkills = {eng::Assets::Load<Skill>(world(), "SkillWebSlam"),
                                          eng::Assets::Load<Skill>(world(), "SkillMegaBlast")};
    // A skill already owned is not offered, so the list starts empty and both offers are
    // available.
    user->unlockedSkills.clear();
  }

  void Open() {
    // Both figures are taken before the panel is activated, so that anything paid on opening would
    // be counted.
    cashAtOpen = user->cash();
    cellsAtOpen = user->energyCell();
    completeObject->SetActive(true);
    panel = completeObject->GetComponent<CompletePanel>();
  }
  // Only the difference since the opening, so cash paid in earlier rows does not matter.
  int Paid() const { return user->cash() - cashAtOpen; }

  CompletePanel* panel = nullptr;
  int cashAtOpen = 0;
  int cellsAtOpen = 0;
};

TEST_F(CompletionPayoutTest, EachPayoutIsPaidOnceWhetherItsTimeComesOrTheCloseComesFirst) {
  struct Case {
    const char* name;
    float videoAt;  // real seconds after opening; below 0: no video
    float closeAt;  // below 0: no close
    int paidBeforeClose;
    int paidInTheEnd;
  };
  // The panel pays 80 by itself between 1 s and 3 s after opening, and the video adds 160. In the
  // fourth row the video is watched at 2 s and the close comes at 3 s: 80 is already paid, the
  // close pays the other 160, and the total is 240.
  const Case cases[] = {
      {"close before the 80", -1, 1.0f, 0, 80},
      {"close after the 80", -1, 3.0f, 80, 80},
      {"video, both pending at the close", 0.3f, 1.0f, 0, 240},
      {"video, the 80 paid, the 160 pending", 2.0f, 3.0f, 80, 240},
      {"video, no close", 0.3f, -1, 240, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Open();
    float now = 0;
    // Takes absolute times since the opening and steps only the difference. After runTo(0.3),
    // runTo(1.0) advances 0.7 s.
    const auto runTo = [&](float t) {
      if (t > now) StepSeconds(t - now);
      now = t;
    };
    if (c.videoAt >= 0) {
      runTo(c.videoAt);
      Press(*completeObject, "Panel/SkillUnlockable/Cash1/ClaimAD");
      EXPECT_FALSE(Shown(*completeObject, "Panel/SkillUnlockable/Cash1/ClaimAD"));
      EXPECT_TRUE(Shown(*completeObject, "Panel/SkillUnlockable/Cash1/ClaimDone"));
    }
    if (c.closeAt >= 0) {
      runTo(c.closeAt);
      EXPECT_EQ(Paid(), c.paidBeforeClose);
      Press(*completeObject, "Panel/Close");
      // The close also gives one energy cell, unless the user already holds the maximum.
      EXPECT_EQ(user->energyCell(), std::min(cellsAtOpen + 1, config->maxEnergyCell));
      // The close has settled everything that was still waiting, so no timer is left to pay it a
      // second time.
      EXPECT_FALSE(panel->payouts().pending());
    } else {
      // Without a close, 5 s is enough for both payouts to come by time alone. The column for the
      // amount before the close then holds the full 240.
      runTo(5);
      EXPECT_EQ(Paid(), c.paidBeforeClose);
    }
    StepSeconds(4);  // long past every payout's time
    EXPECT_EQ(Paid(), c.paidInTheEnd);
    ads.CloseAll();
    Step();
    // In the row without a close this is what hides the panel. All payouts have been made by then,
    // so hiding adds none.
    completeObject->SetActive(false);
    EXPECT_EQ(Paid(), c.paidInTheEnd) << "hiding pays nothing more";
  }
}

TEST_F(CompletionPayoutTest, TheOffersAreTheFirstTwoEndScreenSkillsNotYetOwnedWithTheirClips) {
  std::vector<Skill*> skills;
  for (const char* name : {"SkillWebSlam", "SkillMegaBlast", "SkillSlingshot"})
    skills.push_back(eng::Assets::Load<Skill>(world(), name));
  user->allEndscreenUnlockableSkills = skills;
  struct Case {
    const char* name;
    std::vector<Skill*> owned;
    Skill* first;
    Skill* second;
  };
  // Owned skills are passed over in list order. With the first owned, the offers are the second
  // and third; with only the second left, it takes the first box and the other box is empty.
  const Case cases[] = {
      {"none owned", {}, skills[0], skills[1]},
      {"the first owned", {skills[0]}, skills[1], skills[2]},
      {"one left", {skills[0], skills[2]}, skills[1], nullptr},
      {"all owned", skills, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    user->unlockedSkills = c.owned;
    Open();
    // Decides which of the two layouts must show. Each has its own cash row, and both must read
    // 80.
    const bool any = c.first != nullptr;
    EXPECT_EQ(Shown(*completeObject, "Panel/SkillUnlockable"), any);
    EXPECT_EQ(Shown(*completeObject, "Panel/NoSkillUnlockable"), !any);
    EXPECT_EQ(Child(*completeObject, any ? "Panel/SkillUnlockable/Cash1/Amount"
                                         : "Panel/NoSkillUnlockable/Cash2/Amount")
                  .GetComponent<eng::Text>()
                  ->text(),
              "80");
    const struct {
      const char* box;
      Skill* skill;
    } boxes[] = {{"Panel/SkillUnlockable/Offer1", c.first},
                 {"Panel/SkillUnlockable/Offer2", c.second}};
    for (const auto& b : boxes) {
      // With nothing to offer, the row that holds the boxes is hidden, so their content is not
      // checked.
      if (!any) break;
      SCOPED_TRACE(b.box);
      eng::GameObject& box = Child(*completeObject, b.box);
      EXPECT_EQ(box.activeSelf(), b.skill != nullptr);
      if (!b.skill) continue;
      EXPECT_EQ(box.GetComponent<SkillInfoBoxCompleteUI>()->skillData, b.skill);
      // The clip's name ends in the same digit as its box: the last character of Offer2 gives
      // SkillClip2.
      auto* clip = Child(box, std::string("SkillClip") + b.box[std::string(b.box).size() - 1])
                       .GetComponent<eng::VideoPlayer>();
      EXPECT_EQ(clip->clip(), b.skill->desClip);
      EXPECT_TRUE(clip->isPlaying());
    }
    Press(*completeObject, "Panel/Close");
    UntilAdAsked();
    ads.CloseAll();
    Step();
    // The next row opens the panel by activating it, which is a new opening only if it is inactive
    // now. The test stops here otherwise.
    ASSERT_FALSE(completeObject->activeSelf());
  }
}

TEST_F(CompletionPayoutTest, TheVideoOfferUnlocksItsSkillOnlyWhenTheRewardIsEarned) {
  Skill* first = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
  Skill* second = eng::Assets::Load<Skill>(world(), "SkillMegaBlast");
  user->allEndscreenUnlockableSkills = {first, second};
  user->unlockedSkills.clear();
  Open();
  const std::string box = "Panel/SkillUnlockable/Offer2";
  // The second offer has the video button in place of the purchase button that the first one
  // shows.
  EXPECT_FALSE(Shown(*completeObject, box + "/Unlock"));
  ASSERT_TRUE(Shown(*completeObject, box + "/UnlockAd"));
  // The purchase box unlocks what the save data grants.
  Press(*completeObject, "Panel/SkillUnlockable/Offer1/Unlock");
  EXPECT_EQ(user->unlockedSkills, std::vector<Skill*>{first});
  EXPECT_TRUE(Shown(*completeObject, "Panel/SkillUnlockable/Offer1/Done"));
  // Takes the purchased skill away again, so that the list below shows only what the video
  // unlocked.
  user->unlockedSkills.clear();

  // A video without a reward must leave the skill locked and the button in place, since the same
  // button is pressed again below.
  ads.earns = false;
  Press(*completeObject, box + "/UnlockAd");
  EXPECT_TRUE(user->unlockedSkills.empty());
  EXPECT_FALSE(Shown(*completeObject, box + "/Done"));
  ads.earns = true;
  Press(*completeObject, box + "/UnlockAd");
  EXPECT_EQ(user->unlockedSkills, std::vector<Skill*>{second});
  EXPECT_EQ(ads.rewarded.back(), SkillInfoBoxCompleteUI::kUnlockPlacement);
  EXPECT_TRUE(Shown(*completeObject, box + "/Done"));
  EXPECT_FALSE(Shown(*completeObject, box + "/UnlockAd"));
}

// Adds the cash count for the prize panel, which is opened through the shell so that its close and
// ad follow the usual path.
class PrizeTest : public ResultPanelsTest {
 protected:
  void Open() {
    cashAtOpen = user->cash();
    shell->OpenPrize();
    Step();
    panel = prizeObject->GetComponent<PrizePanel>();
  }
  int Paid() const { return user->cash() - cashAtOpen; }
  // Boxes are numbered from 1 in the panel's paths: Box(2, "Free") gives Panel/Box2/Free.
  std::string Box(int k, const char* part) { return "Panel/Box" + std::to_string(k) + "/" + part; }

  PrizePanel* panel = nullptr;
  int cashAtOpen = 0;
};

TEST_F(PrizeTest, ThePickIsTheSmallPrizeBelowTheChanceAndTheBigOneFromIt) {
  struct Case {
    float draw;
    int prize;
  };
  // The limit is 0.85 and belongs to the big prize: 0.8499 still pays 100, while 0.85 pays 400.
  // The draws 0 and 1 cover the ends of the range.
  const Case cases[] = {{0, 100}, {0.8499f, 100}, {0.85f, 400}, {1, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    NextCase();
    Open();
    // Scripted after the opening, since the draw is made when a box is picked.
    random().ScriptFloats({c.draw});
    Press(*prizeObject, Box(2, "Free"));
    EXPECT_EQ(Child(*prizeObject, Box(2, "Prize/Cash")).GetComponent<eng::Text>()->text(),
              std::to_string(c.prize));
    // The cash follows the pick after a delay, and 2.3 s is enough to pass it. The label shows the
    // amount before it is paid.
    StepSeconds(2.3f);
    EXPECT_EQ(Paid(), c.prize);
    EXPECT_EQ(panel->claimed, c.prize);
    Press(*prizeObject, "Panel/Close");
    UntilAdAsked();
    ads.CloseAll();
    Step();
    ASSERT_FALSE(prizeObject->activeSelf());
    // The prize was paid before the close, so the close must not pay it again.
    EXPECT_EQ(Paid(), c.prize);
  }
}

TEST_F(PrizeTest, OnePickPerOpeningAndAPendingPickIsPaidByTheCloseOnce) {
  Open();
  // The first draw gives the small prize of 100. The second would give 400, so a second pick that
  // got through would change the amount paid.
  random().ScriptFloats({0.5f, 0.99f});
  Press(*prizeObject, Box(1, "Free"));
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(Shown(*prizeObject, Box(k, "Free"))) << "no free button remains";
    // The two boxes not picked now offer a video, while the picked one shows its mark.
    EXPECT_EQ(Shown(*prizeObject, Box(k, "AD")), k != 1);
    EXPECT_EQ(Shown(*prizeObject, Box(k, "Done")), k == 1);
  }
  // A second pick by its operation changes nothing.
  panel->ClaimFree(1);
  panel->ClaimFree(0);
  // An index beyond the three boxes must be ignored like the repeated picks.
  panel->ClaimFree(7);
  StepSeconds(0.5f);
  EXPECT_EQ(Paid(), 0);
  Press(*prizeObject, "Panel/Close");
  // The close pays the waiting 100 at once, before its ad has been closed.
  EXPECT_EQ(Paid(), 100);
  // Runs past the time at which the pick would have paid by itself, to show that the close
  // cancelled that payout.
  StepSeconds(3);
  ads.CloseAll();
  Step();
  EXPECT_EQ(Paid(), 100);
  EXPECT_FALSE(prizeObject->activeSelf());
}

TEST_F(ResultPanelsTest, TheEnergyRunOutPanelPausesWhileShownAndItsVideoGrantsThreeCells) {
  eng::GameObject& runout = Panel("EnergyRunoutPanel");
  shell->energyRunoutPanel = &runout;
  struct Case {
    const char* button;
    bool earns;
    int cellsAdded;
  };
  // The first row has a reward ready but presses Close, so the cells must come from the video and
  // not from leaving the panel. The last row watches without earning.
  const Case cases[] = {
      {"Panel/Close", true, 0}, {"Panel/Watch", true, 3}, {"Panel/Watch", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << ", earns " << c.earns);
    ads.earns = c.earns;
    const int cells = user->energyCell();
    runout.SetActive(true);
    Step();
    EXPECT_TRUE(time->pause);
    Press(runout, c.button);
    EXPECT_FALSE(runout.activeSelf());
    EXPECT_FALSE(time->pause);
    // Three cells are added only up to the configured maximum. With one cell missing, the video
    // gives one.
    EXPECT_EQ(user->energyCell(), std::min(cells + c.cellsAdded, config->maxEnergyCell));
  }
}

TEST_F(ResultPanelsTest, TheDeathPanelFollowsTheHeroTheSpawnerAnnouncedLast) {
  eng::GameObject& secondObject = CreateObject("second hero");
  // The second hero is kept inactive and his manager disabled: the test needs him only to be
  // announced and to die.
  secondObject.SetActive(false);
  PlayerManager& second = secondObject.AddComponent<PlayerManager>();
  second.SetEnabled(false);
  spawner->player = &second;
  // The announcement is what makes the shell follow the new hero, and it must also let go of the
  // old one.
  spawner->playerSpawned.Raise(second);

  hero->Die();
  Step();
  EXPECT_FALSE(deadObject->activeSelf()) << "the old hero no longer opens the panel";
  second.Die();
  Step();
  EXPECT_TRUE(deadObject->activeSelf());
}

TEST_F(ResultPanelsTest, TheSkinUnlockPanelStopsPlayAndItsCloseGoesOnToTheRollForItsMission) {
  // A plain object serves as the panel, since the test reads only whether it is on or off.
  eng::GameObject& skinPanel = CreateObject("SkinUnlock", canvas);
  skinPanel.SetActive(false);
  shell->skinUnlockPanel = &skinPanel;
  scheduler->missionIndex = 1;
  Mission& mission = Live(MissionCategory::Main);
  HoldTheStick();
  shell->OpenSkinUnlock(&mission);
  ExpectPlayStopped(true);
  EXPECT_TRUE(skinPanel.activeSelf());
  // At index 1 a draw of 10 is below 50, so closing the skin panel leads on to the prize.
  random().ScriptInts({10});
  shell->CloseSkinUnlock();
  EXPECT_FALSE(skinPanel.activeSelf());
  ASSERT_TRUE(prizeObject->activeSelf());
  // The mission given to the skin panel must still be the current one under the prize, because the
  // prize's close decides by its category whether the story moves on.
  EXPECT_EQ(shell->currentMission(), &mission);
}

}  // namespace
}  // namespace game::test
