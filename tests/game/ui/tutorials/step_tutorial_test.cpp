// The step tutorial on the shipped stage: the progress tutorial's three steps (the HUD's menu
// button, the REWARDS page, the first row's claim), the pause it leaves, a skip at each step, the
// overlay that lets only the lifted button be tapped, a step opened twice, the key and the
// analytics event, and a tutorial that has nothing left to do when it wakes.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/ui/tutorials/track_tutorials.h"
#include "game/ui/tutorials/tutorial_black_panel.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"

namespace game::test {

namespace {

using eng::Prefs;

constexpr const char* kKey = "ProgressTutorial";
constexpr const char* kEvent = "TutorialComplete_ProgressTutorial";

class StepTutorialTest : public TutorialFixture {
 protected:
  ProgressTutorial& Progress() { return TutorialOf<ProgressTutorial>("ProgressTutorial"); }
  eng::GameObject& Overlay() { return At("ProgressTutorial/Overlay"); }
  // Taps the lifted buttons until the tutorial stands at the step.
  void ReachStep(int target) {
    ProgressTutorial& t = Progress();
    while (t.step < target) {
      ASSERT_TRUE(UntilStepKnown(t, t.step)) << "step " << t.step;
      const int before = t.step;
      TapOn(t.StepButton(t.step));
      ASSERT_EQ(t.step, before + 1) << "a tap on the lifted button of step " << before;
    }
    ASSERT_TRUE(UntilStepKnown(t, t.step));
    Step();
  }
  void Skip() {
    TapOn(Child(Overlay(), "Skip"));
    Step();
  }
  bool Gone() { return stage->transform().Find("ProgressTutorial") == nullptr; }
};

class ThreeSteps : public StepTutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThreeSteps, FromTheHudToTheClaimStoreTheKeyAndLeaveThePauseAsAsked) {
  {
    const bool pauseEnd = GetParam();
    Progress().pauseEnd = pauseEnd;
    Enable("ProgressTutorial");
    ProgressTutorial& t = Progress();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_TRUE(Lifted(t.StepButton(0)));
    TapOn(t.StepButton(0));
    EXPECT_TRUE(heroMenu->activeSelf()) << "the lifted menu button opens the menu";
    EXPECT_FALSE(Lifted(t.StepButton(0)));
    EXPECT_TRUE(Lifted(t.StepButton(1)));
    TapOn(t.StepButton(1));
    EXPECT_TRUE(At("HeroMenu/ProgressTab").activeInHierarchy());
    ASSERT_TRUE(UntilStepKnown(t, 2)) << "the first row's claim is filled in once it shows";
    Step();
    eng::Button* claim = t.StepButton(2);
    EXPECT_TRUE(Lifted(claim));
    EXPECT_EQ(Prefs::GetInt(world(), "Level1_Free"), 0);
    TapOn(claim);
    EXPECT_EQ(Prefs::GetInt(world(), "Level1_Free"), 1) << "the tap claims the row";
    EXPECT_EQ(Prefs::GetInt(world(), kKey), 1);
    EXPECT_EQ(EventCount(kEvent), 1);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(Lifted(claim));
    EXPECT_EQ(Paused(), pauseEnd) << "the menu is still open and keeps its pause";
  }
}

INSTANTIATE_TEST_SUITE_P(PauseEnd, ThreeSteps, ::testing::Bool());

struct SkipCase {
  int step;
  bool pauseEnd;
  bool paused;
};

class Skips : public StepTutorialTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skips, EndLikeACompletionAndUnpauseOnlyAtTheFirstStep) {
  {
    const SkipCase& c = GetParam();
    SCOPED_TRACE("skip at step " + std::to_string(c.step) + (c.pauseEnd ? ", pauseEnd" : ""));
    Progress().pauseEnd = c.pauseEnd;
    Enable("ProgressTutorial");
    ReachStep(c.step);
    eng::Button* lifted = Progress().StepButton(c.step);
    ASSERT_TRUE(Lifted(lifted));
    Skip();
    EXPECT_EQ(Paused(), c.paused);
    EXPECT_EQ(Prefs::GetInt(world(), kKey), 1);
    EXPECT_EQ(EventCount(kEvent), 1) << "a skip reports the tutorial too";
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(Lifted(lifted)) << "the skipped step lets its button down";
    EXPECT_EQ(Prefs::GetInt(world(), "Level1_Free"), 0) << "a skip claims nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(EachStep, Skips,
                         ::testing::Values(SkipCase{0, true, false}, SkipCase{1, true, true},
                                           SkipCase{1, false, false}, SkipCase{2, true, true},
                                           SkipCase{2, false, false}));

TEST_F(StepTutorialTest, TheOverlayTakesEveryTapThatMissesTheLiftedButton) {
  Enable("ProgressTutorial");
  ReachStep(1);
  // The pages' buttons beside the lifted one are covered: a tap on them changes nothing.
  TapOn(At("HeroMenu/GadgetTabButton"));
  TapOn(At("HeroMenu/SkillTabButton"));
  TapOn(At("HeroMenu/Header/Close"));
  EXPECT_FALSE(At("HeroMenu/GadgetTab").activeSelf());
  EXPECT_FALSE(At("HeroMenu/SkillTab").activeSelf());
  EXPECT_TRUE(heroMenu->activeSelf());
  EXPECT_EQ(Progress().step, 1);
  TapOn(At("HeroMenu/ProgressTabButton"));
  EXPECT_EQ(Progress().step, 2);
  EXPECT_TRUE(At("HeroMenu/ProgressTab").activeSelf());
}

TEST_F(StepTutorialTest, AStepOpenedAgainKeepsOneCanvasAndOneListener) {
  Enable("ProgressTutorial");
  ReachStep(1);
  eng::Button* tab = Progress().StepButton(1);
  const int listeners = tab->onClick.listenerCount();
  Progress().OpenStep();
  Progress().OpenStep();
  Step();
  int canvases = 0;
  for (int i = 0; i < tab->gameObject().componentCount(); ++i) {
    if (dynamic_cast<const eng::Canvas*>(&tab->gameObject().GetComponentAt(i))) ++canvases;
  }
  EXPECT_EQ(canvases, 1);
  EXPECT_EQ(tab->onClick.listenerCount(), listeners);
  TapOn(tab);
  EXPECT_EQ(Progress().step, 2) << "one tap is one step";
}

TEST_F(StepTutorialTest, SwitchedOffAndOnAgainItStartsOverWithNothingLeftLifted) {
  Enable("ProgressTutorial");
  ReachStep(1);
  eng::Button* tab = Progress().StepButton(1);
  Tut("ProgressTutorial").SetActive(false);
  Step();
  EXPECT_FALSE(Lifted(tab));
  Enable("ProgressTutorial");
  EXPECT_EQ(Progress().step, 0);
  EXPECT_TRUE(Lifted(Progress().StepButton(0)));
  EXPECT_FALSE(Lifted(tab));
  // The tab's old listener went with its canvas: a tap there (the menu is still open) is covered.
  TapOn(tab);
  EXPECT_EQ(Progress().step, 0);
}

TEST_F(StepTutorialTest, TheLiftedButtonKeepsDrawingAboveTheOverlay) {
  // The progress tutorial's frame leaves this out; the others keep it.
  SetLevel(3);
  Enable("GadgetTutorial");
  eng::Canvas* canvas = TutorialOf<GadgetTutorial>("GadgetTutorial").currentCanvas.Get();
  ASSERT_NE(canvas, nullptr);
  canvas->SetOverrideSorting(false);
  Step();
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 888);
}

TEST_F(StepTutorialTest, TheHandBlinksOutForHalfASecondOfRealTimeThenSitsOnTheButton) {
  Enable("ProgressTutorial");
  eng::GameObject& hand = At("ProgressTutorial/Overlay/Hand");
  Step();
  EXPECT_FALSE(hand.activeSelf());
  StepSeconds(0.3f);
  EXPECT_FALSE(hand.activeSelf()) << "paused, the blink runs on real time";
  StepSeconds(0.3f);
  EXPECT_TRUE(hand.activeSelf());
  const eng::Vec3 at = hand.transform().position();
  const eng::Vec3 button = Progress().StepButton(0)->transform().position();
  EXPECT_FLOAT_EQ(at.x, button.x);
  EXPECT_FLOAT_EQ(at.y, button.y);
}

class DoneOnWake : public StepTutorialTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DoneOnWake, RemovesItWithoutTouchingThePause) {
  {
    Prefs::SetInt(world(), GetParam(), 1);
    Enable("ProgressTutorial");
    Step();
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Lifted(At("HeroMenuButton").GetComponent<eng::Button>()));
    EXPECT_EQ(Prefs::GetInt(world(), kKey), 1) << "a claimed row stores the key as it wakes";
    EXPECT_EQ(EventCount(kEvent), 0);
  }
}

// Its own key stored, or its row's free reward already claimed.
INSTANTIATE_TEST_SUITE_P(KeyOrClaim, DoneOnWake, ::testing::Values(kKey, "Level1_Free"));

TEST_F(StepTutorialTest, AMenuThatClosedUnderTheTutorialIsNotPausedAgainByItsEnd) {
  Enable("ProgressTutorial");
  ReachStep(2);
  ASSERT_TRUE(Paused());
  shell->CloseMenu();  // the menu goes by another way (its Esc key presses past the overlay)
  UntilAdAsked();
  StepSeconds(1);
  ASSERT_FALSE(Paused());
  Skip();
  EXPECT_FALSE(Paused()) << "no panel is left to resume play";
  EXPECT_TRUE(Gone());
}

}  // namespace

}  // namespace game::test
