// The menu tutorials on the shipped stage and pages: the gadget tutorial from the HUD to the craft
// button with the list turned to the gadget of the lesson, its claim step waiting for the third
// row, the list turning to an item out of view, the popups and the equip chain, and the hints over
// play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/circular_list.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/player/ground/ground_state.h"
#include "game/player/reactions/dead.h"
#include "game/player/states/state_machine_controller.h"
#include "game/ui/gadgets/gadget_info_box.h"
#include "game/ui/skills/skill_content_box.h"
#include "game/ui/tutorials/list_scroll.h"
#include "game/ui/tutorials/play_hints.h"
#include "game/ui/tutorials/skill_popup_chains.h"
#include "game/ui/tutorials/track_tutorials.h"
#include "game/ui/tutorials/tutorial_black_panel.h"
#include "game/ui/tutorials/tutorial_ui.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"

namespace game::test {

namespace {

using eng::Prefs;

// Adds a typed way to the gadget tutorial and a walk through its steps to the shared stage; the
// popup tests build on it too.
class MenuTutorialsTest : public TutorialFixture {
 protected:
  GadgetTutorial& Gadgets() { return TutorialOf<GadgetTutorial>("GadgetTutorial"); }
  // Taps each lifted button until the tutorial stands at the step.
  void ReachStep(Tutorial& t, int target) {
    // A failed ASSERT returns from this helper only, so the calling test runs on. The check after
    // the tap also ends the loop when a tap does not advance the step, which would otherwise
    // repeat for ever.
    while (t.step < target) {
      ASSERT_TRUE(UntilStepKnown(t, t.step)) << "step " << t.step;
      const int before = t.step;
      TapOn(t.StepButton(t.step));
      ASSERT_EQ(t.step, before + 1) << "a tap on the lifted button of step " << before;
    }
  }
};

TEST_F(MenuTutorialsTest, TheGadgetTutorialLeadsFromTheClaimToCraftingTheGadgetOfTheLesson) {
  // The level goes up before the tutorial starts, because the third row's claim button is known to
  // the tutorial only from level 3.
  SetLevel(3);
  Enable("GadgetTutorial");
  GadgetTutorial& t = Gadgets();
  ReachStep(t, 2);
  ASSERT_TRUE(UntilStepKnown(t, 2));
  Step();
  // The track is held where the third row's claim shows: a tap there reaches it.
  TapOn(t.StepButton(2));
  EXPECT_EQ(Prefs::GetInt(world(), "Level3_Free"), 1);
  // The gadget is compared by pointer here and in the info box below, so both checks rely on the
  // loader giving one object for one name.
  Gadget* bomb = eng::Assets::Load<Gadget>(world(), "GadgetWebBomb");
  EXPECT_NE(std::find(user->gadgetBlueprint.begin(), user->gadgetBlueprint.end(), bomb),
            user->gadgetBlueprint.end())
      << "the third row's reward is the lesson's gadget";
  // The tap on the claim should have moved the tutorial to step 3, so this taps the buttons of
  // steps 3 and 4 and stops at 5 without touching its button.
  ReachStep(t, 5);
  // The button of step 5 can be known while its box is still out of view, so the wait is for it to
  // be active in the hierarchy, not just for it to exist.
  ASSERT_TRUE(RunUntil([&] { return t.StepButton(5)->gameObject().activeInHierarchy(); }, 240))
      << "the list turns until the craft button of the gadget shows";
  EXPECT_EQ(At("HeroMenu/GadgetTab/Info").GetComponent<GadgetInfoBox>()->gadgetData, bomb);
  EXPECT_TRUE(Lifted(t.StepButton(5)));
  TapOn(t.StepButton(5));
  EXPECT_EQ(Prefs::GetInt(world(), "GadgetTutorial"), 1);
  EXPECT_EQ(EventCount("TutorialComplete_GadgetTutorial"), 1);
  EXPECT_TRUE(Paused()) << "the menu keeps play stopped";
}

// Keys and the wheel that turn a page's list stand for a finger on it: under the lesson's cover
// they turn nothing, as a drag there would not; once the cover is gone they turn it again.
TEST_F(MenuTutorialsTest, TheCoverKeepsTheListsKeysAndWheelFromTurningIt) {
  SetLevel(3);
  Enable("GadgetTutorial");
  GadgetTutorial& t = Gadgets();
  ReachStep(t, 5);
  auto& list = *At("HeroMenu/GadgetTab/List").GetComponent<eng::CircularList>();
  // The lesson itself turns the list on the way here. It has to be at rest first, or its own
  // motion would be taken for the work of a key.
  ASSERT_TRUE(RunUntil([&] { return list.settled(); }, 240));
  const eng::Vec2 over = list.GetComponent<eng::RectTransform>()->ScreenCenter();
  struct Input {
    const char* what;
    std::function<void(eng::InputState&)> press;
  };
  // The same inputs serve both rounds, so the second round proves that each of them can turn the
  // list and that the first round's stillness came from the cover.
  const std::vector<Input> inputs = {
      {"right arrow", [](eng::InputState& in) { in.KeyDown(eng::Key::RightArrow); }},
      {"left arrow", [](eng::InputState& in) { in.KeyDown(eng::Key::LeftArrow); }},
      {"wheel", [over](eng::InputState& in) {
         // The pointer is put over the list before the wheel moves, so that the scroll belongs to
         // the list.
         in.MouseMove(over);
         in.Scroll(1);
       }}};
  // Feeds one input for one frame, lets the list come to rest and tells whether another item is in
  // focus than before.
  auto turns = [&](const Input& input) {
    // Read anew at each call: if one key takes the focus from 3 to 4 and the next brings it back
    // to 3, both count as turns.
    const int before = list.FocusedContentID();
    world().pollEvents = [&](eng::World& w) { input.press(w.input()); };
    Step();
    // The hook comes off before the wait below; left in place it would press again during those
    // frames. The release after it keeps a key from being held into the next input.
    world().pollEvents = nullptr;
    world().input().ReleaseAll();
    RunUntil([&] { return list.settled(); }, 240);
    return list.FocusedContentID() != before;
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    EXPECT_FALSE(turns(input)) << "under the cover";
  }
  // The panel is told to skip directly, and the frame after it lets the cover go before the inputs
  // are tried again.
  Child(Tut("GadgetTutorial"), "Overlay").GetComponent<TutorialBlackPanel>()->SkipTutorial();
  Step();
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    EXPECT_TRUE(turns(input)) << "with the cover gone";
  }
}

TEST_F(MenuTutorialsTest, BelowTheThirdRowsLevelTheClaimStepWaitsWithNothingLifted) {
  SetLevel(2);
  Enable("GadgetTutorial");
  GadgetTutorial& t = Gadgets();
  // This taps steps 0 and 1 only. It returns as soon as the step is 2, without asking for a button
  // there, so it works although the claim is locked.
  ReachStep(t, 2);
  // A whole second gives the track time to build its rows, so a missing button means a locked row
  // and not one that is merely late.
  StepSeconds(1);
  EXPECT_EQ(t.StepButton(2), nullptr) << "the third row is locked: its claim does not show";
  EXPECT_FALSE(t.progressLevelAdded);
  EXPECT_EQ(t.currentCanvas.Get(), nullptr);
  // The level rises while the step is waiting and the tutorial is not started again: the same step
  // has to pick up the claim once it shows.
  SetLevel(3);
  ASSERT_TRUE(UntilStepKnown(t, 2));
  Step();
  EXPECT_TRUE(Lifted(t.StepButton(2)));
}

TEST_F(MenuTutorialsTest, AClaimedThirdRowRemovesTheGadgetTutorialAndStoresItsKey) {
  // The claim is stored before the tutorial is enabled, so that it finds the row already claimed
  // when it wakes.
  Prefs::SetInt(world(), "Level3_Free", 1);
  Enable("GadgetTutorial");
  Step();
  // Looked up with Find, which gives null for an object that is gone; the fixture's path helper
  // throws instead.
  EXPECT_EQ(stage->transform().Find("GadgetTutorial"), nullptr);
  EXPECT_EQ(Prefs::GetInt(world(), "GadgetTutorial"), 1);
  EXPECT_FALSE(Paused());
}

// Runs the scroll routine on the skills page alone, with no tutorial stage and no cover, so that
// only the routine turns the list.
class ListScrollTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    page = &Panel("SkillTab");
    page->SetActive(true);
    list = Child(*page, "List").GetComponent<eng::CircularList>();
    Step();
  }
  bool Shows(const Skill* skill) {
    for (const auto& box : list->GetBoxes()) {
      // The reference may be empty and a box may be switched off, so both are ruled out before its
      // card is compared.
      if (box.Get() && box->gameObject().activeSelf() && CardShows(*box, skill)) return true;
    }
    return false;
  }
  eng::GameObject* page = nullptr;
  eng::CircularList* list = nullptr;
};

TEST_F(ListScrollTest, TheListTurnsUntilAnItemOutOfViewIsInFront) {
  // Ten skills on five boxes: the list opens with the last two and the first three in view.
  Skill* far = eng::Assets::Load<Skill>(world(), "SkillZipPointJump");  // the eighth
  ASSERT_FALSE(Shows(far));
  page->AddComponent<TutorialUI>();  // a live component to own the routine
  page->GetComponent<TutorialUI>()->StartRoutine(ScrollListTo(list, far));
  // Content IDs count from 0, so the eighth skill is 7. Being settled is asked for as well, since
  // a list that only passes 7 on its way has not stopped there.
  ASSERT_TRUE(RunUntil([&] { return list->FocusedContentID() == 7 && list->settled(); }, 600));
}

TEST_F(ListScrollTest, ATargetNotOnTheListKeepsTheListTurning) {
  Gadget* notASkill = eng::Assets::Load<Gadget>(world(), "GadgetDrone");
  page->AddComponent<TutorialUI>().StartRoutine(ScrollListTo(list, notASkill));
  const int first = list->FocusedContentID();
  // Two spans are measured: the first shows that the list began to turn, the second that it was
  // still turning half a second later.
  StepSeconds(0.5f);
  const int later = list->FocusedContentID();
  StepSeconds(0.5f);
  EXPECT_NE(later, first);
  EXPECT_NE(list->FocusedContentID(), later);
}

class PopupTest : public MenuTutorialsTest {
 protected:
  TutorialUI& MakePopup(bool pause) {
    eng::GameObject& o = CreateObject("Popup", canvas);
    // The object is off while the component is added, so the popup cannot wake before its key and
    // pause flag are set.
    o.SetActive(false);
    TutorialUI& popup = o.AddComponent<TutorialUI>();
    popup.tutorialKey = "PopupKey";
    popup.pause = pause;
    return popup;
  }
  void MakeDeadHero() {
    MakeHero(true);
    auto& fsm = hero->gameObject().AddComponent<StateMachineController>();
    // The state is set directly instead of being entered through the machine: the popup only needs
    // to find the hero in it.
    fsm.currentState = &hero->gameObject().AddComponent<Dead>();
    hero->fsm = &fsm;
  }
};

TEST_F(PopupTest, APopupTouchesThePauseOnlyWhenItPausesAndCallsBackOnce) {
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "pausing" : "not pausing");
    // The first pass stores this key when its popup is answered. Without the delete, the second
    // popup would count as answered and hide at once.
    Prefs::DeleteKey(world(), "PopupKey");
    TutorialUI& popup = MakePopup(pause);
    int called = 0;
    popup.complete = [&] { ++called; };
    // Play starts out running, so a pause seen after the popup shows can only be the popup's own.
    time->pause = false;
    popup.Show();
    Step();
    EXPECT_EQ(Paused(), pause);
    time->pause = true;  // another panel's pause
    popup.SetComplete();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Prefs::GetInt(world(), "PopupKey"), 1);
    EXPECT_EQ(Paused(), !pause) << "a pausing popup clears the pause; the other leaves it";
    popup.Hide();
    popup.Show();
    Step();
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "answered, it hides itself when shown";
  }
}

TEST_F(PopupTest, TheHerosDeathHidesAPopupAndLiftsItsPauseSoTheDeathPanelCanCome) {
  MakeDeadHero();
  TutorialUI& popup = MakePopup(true);
  popup.Show();
  Step();
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_FALSE(Paused()) << "a paused death would never reach its panel";
  // Being hidden by the death is not an answer, so the key stays unset.
  EXPECT_EQ(Prefs::GetInt(world(), "PopupKey"), 0) << "it shows again next time";
}

TEST_F(MenuTutorialsTest, TheEquipChainWaitsForFreePlayThenLeadsToTheSkillsPage) {
  Skill* slam = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
  ASSERT_TRUE(user->UnlockSkill(*slam, true));
  eng::GameObject& chain = Tut("EquipSkillTutorial");
  eng::GameObject& second = At("HeroMenu/EquipSkillPopup");
  EquipSkillTutorial& tut = *chain.GetComponent<EquipSkillTutorial>();
  TutorialUI& menuPopup = *Child(chain, "MenuPopup").GetComponent<TutorialUI>();
  struct Hold {
    const char* what;
    bool paused, ratePending, rateShown;
  };
  // Each row has one reason to wait, and all three are written in every pass, so the reason of the
  // row before is cleared and each is tried alone.
  for (const Hold& h : {Hold{"paused", true, false, false}, Hold{"rating due", false, true, false},
                        Hold{"rating shown", false, false, true}}) {
    SCOPED_TRACE(h.what);
    time->pause = h.paused;
    shell->SetShowRatePending(h.ratePending);
    rateUs->SetActive(h.rateShown);
    Step(2);
    EXPECT_FALSE(menuPopup.gameObject().activeSelf());
  }
  time->pause = false;
  shell->SetShowRatePending(false);
  rateUs->SetActive(false);
  Step();
  EXPECT_TRUE(menuPopup.gameObject().activeSelf());
  EXPECT_EQ(tut.detectedSkill, slam);
  EXPECT_TRUE(Paused());
  Press(chain, "MenuPopup/Ok");
  EXPECT_FALSE(menuPopup.gameObject().activeSelf()) << "answered, the popup goes";
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(second.activeSelf()) << "the skills-page popup follows";
  // Play is free again, just as when the popup first came, so these frames would bring it back if
  // the chain forgot the answer.
  Step(3);
  EXPECT_FALSE(menuPopup.gameObject().activeSelf()) << "and does not come back";
  shell->OpenMenu();  // the skills-page popup shows in the hero menu
  Step();
  Press(second, "Ok");
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(Prefs::GetInt(world(), "EquipSkillTutorial"), 1);
}

TEST_F(MenuTutorialsTest, AnAnsweredMenuPopupIsNotShownAgainEveryFrame) {
  Skill* slam = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
  ASSERT_TRUE(user->UnlockSkill(*slam, true));
  // This is the menu popup's own key. The chain's key stays unset, so the chain is still running
  // with its first popup already answered.
  Prefs::SetInt(world(), "EquipSkillTutorial_Menu", 1);
  eng::GameObject& chain = Tut("EquipSkillTutorial");
  TutorialUI& menuPopup = *Child(chain, "MenuPopup").GetComponent<TutorialUI>();
  int enables = 0;
  for (int i = 0; i < 5; ++i) {
    Step();
    // Looked at after each frame, since a popup that came up and went again would be missed by one
    // look at the end.
    if (menuPopup.gameObject().activeSelf()) ++enables;
  }
  EXPECT_EQ(enables, 0);
  EXPECT_FALSE(Paused()) << "play goes on with the joystick in the player's hand";
}

TEST_F(MenuTutorialsTest, TheBuyChainEndsOnceItsSkillIsOwnedByAnyMeans) {
  eng::GameObject& o = CreateObject("BuyChain", canvas);
  auto& chain = o.AddComponent<BuySkillTutorial>();
  chain.key = "BuySkillMenuTut";
  chain.activateSkill = eng::Assets::Load<Skill>(world(), "SkillSlingshot");
  Step();
  EXPECT_TRUE(o.activeSelf());
  user->UnlockSkill(*chain.activateSkill, true);
  Step();
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(Prefs::GetInt(world(), "BuySkillMenuTut"), 1);
}

TEST_F(MenuTutorialsTest, TheRemoverClearsItsObjectOnlyOnceTheSkillIsOwned) {
  Skill* skill = eng::Assets::Load<Skill>(world(), "SkillSlingshot");
  eng::GameObject& o = CreateObject("Remover", canvas);
  // Switched off while the skill is set, so the component has it when it first wakes. The off and
  // on around the unlock below enables it again with the skill owned.
  o.SetActive(false);
  o.AddComponent<CompleteBuySkillTutorial>().dodgeSkill = skill;
  o.SetActive(true);
  Step();
  EXPECT_NE(canvas->transform().Find("Remover"), nullptr) << "not owned yet";
  o.SetActive(false);
  ASSERT_TRUE(user->UnlockSkill(*skill, true));
  o.SetActive(true);
  Step();
  EXPECT_EQ(canvas->transform().Find("Remover"), nullptr);
}

TEST_F(MenuTutorialsTest, TheDodgeHintFollowsTheEnemiesAtTheFirstLevelOnly) {
  MakeHero(true);
  eng::GameObject& hints = Panel("PlayHints");
  eng::GameObject& dodge = Panel("DodgeHint");
  hints.GetComponentInChildren<DodgeTutorial>()->dodgeTut = &dodge;
  Step();
  EXPECT_FALSE(dodge.activeSelf());
  hero->targetingEnemies.emplace_back(hero);  // any live enemy that has the hero as target
  Step();
  EXPECT_TRUE(dodge.activeSelf());
  hero->targetingEnemies.clear();
  Step();
  EXPECT_FALSE(dodge.activeSelf());
  hero->targetingEnemies.emplace_back(hero);
  // An enemy is still on the list here, so it is the level that removes the hint's object and not
  // a lack of enemies.
  SetLevel(2);
  Step();
  EXPECT_EQ(hints.transform().Find("DodgeTutorial"), nullptr);
}

TEST_F(MenuTutorialsTest, TheSpecialHintWaitsForAnEquippedSkillAndTheHeroOnTheGround) {
  MakeHero(true);
  eng::GameObject& hints = Panel("PlayHints");
  eng::GameObject& hint = Panel("SpecialHint");
  SpecialTut& tut = *hints.GetComponentInChildren<SpecialTut>();
  tut.specialTut = &hint;
  auto& fsm = hero->gameObject().AddComponent<StateMachineController>();
  hero->fsm = &fsm;
  auto& ground = hero->gameObject().AddComponent<GroundState>();
  auto& dead = hero->gameObject().AddComponent<Dead>();  // any state off the ground
  Skill* slam = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
  ASSERT_TRUE(user->UnlockSkill(*slam, true));
  // From here each check leaves one condition unmet: first the slot, then the ground, then the
  // pause. The hint shows only when all three are met.
  fsm.currentState = &ground;
  Step(2);
  EXPECT_FALSE(hint.activeSelf()) << "no skill in a slot yet";
  ASSERT_TRUE(user->EquipSkill(*slam, 0));
  fsm.currentState = &dead;
  Step(2);
  EXPECT_FALSE(hint.activeSelf()) << "not while the hero is off the ground";
  fsm.currentState = &ground;
  time->pause = true;
  Step(2);
  EXPECT_FALSE(hint.activeSelf()) << "not while the game is paused";
  time->pause = false;
  Step();
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(Prefs::GetInt(world(), "SpecialTut"), 1);
  // The object that watches for the moment goes a frame after the hint shows; the hint is a
  // separate panel.
  Step();
  EXPECT_EQ(hints.transform().Find("SpecialTut"), nullptr);
}

}  // namespace

}  // namespace game::test
