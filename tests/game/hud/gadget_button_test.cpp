#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::test {
namespace {

class GadgetButtonTest : public HudFixture {
 protected:
  void Release() { driver().TouchUp(kGadgetButton); }
  PlayerStateBase* ChosenState() const { return hub->GetGadgetState(); }
};

TEST_F(GadgetButtonTest, StartsOnTheStoredSlotAndShowsItsGadget) {
  EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[1]);  // nothing stored: slot 1
  EXPECT_EQ(gadgetButton->icon->sprite(), "Gadget1Icon");
  EXPECT_EQ(gadgetButton->selectedIndex, -1);
  EXPECT_FALSE(gadgetWheel->activeSelf());
  for (int stored : {2, -4, 9}) {
    SCOPED_TRACE(stored);
    eng::Prefs::SetInt(world(), GadgetButtonUI::kDefaultSlotKey, stored);
    gadgetButton->gameObject().SetActive(false);
    gadgetButton->gameObject().SetActive(true);
    EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[stored == 2 ? 2 : 1]);
  }
}

TEST_F(GadgetButtonTest, ATapFiresTheSelectedGadgetForOneFrame) {
  PressGadget(1);
  Release();  // two frames in all: a tap
  EXPECT_FALSE(gadgetWheel->activeSelf());
  EXPECT_EQ(ChosenState(), gadgetStates[1]);
  EXPECT_TRUE(input->gadget);
  EXPECT_TRUE(gadgetEvents.empty());
  Step();
  EXPECT_FALSE(input->gadget);
  ASSERT_EQ(gadgetEvents.size(), 1u);
  EXPECT_EQ(gadgetEvents[0], &gadgets[1]);
  EXPECT_TRUE(stick->enabled());
}

TEST_F(GadgetButtonTest, TheWheelOpensOnlyAfterMoreThanTheHoldTime) {
  PressGadget(2);  // three frames of 0.1 s: exactly the hold time
  ASSERT_EQ(gadgetButton->holdTimer, WheelButton::kHoldToOpen);
  EXPECT_FALSE(gadgetWheel->activeSelf());
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(timeManager->expectedTimeScale, 1);
  EXPECT_FALSE(stick->enabled());  // off from the press on
  Step();
  EXPECT_TRUE(gadgetWheel->activeSelf());
  EXPECT_TRUE(gadgetButton->wheelOpened());
  EXPECT_TRUE(input->disableInput);
  EXPECT_EQ(timeManager->expectedTimeScale, WheelButton::kWheelTimeScale);
  Step();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), WheelButton::kWheelTimeScale);
  // Without a drag the wheel points up.
  EXPECT_EQ(gadgetButton->selectedIndex, 0);
  EXPECT_TRUE(gadgetSlots[0]->isSelected());

  Release();
  EXPECT_FALSE(gadgetWheel->activeSelf());
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(timeManager->expectedTimeScale, 1);
  EXPECT_TRUE(stick->enabled());
  EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[0]);
  EXPECT_EQ(ChosenState(), gadgetStates[0]);
  EXPECT_EQ(eng::Prefs::GetInt(world(), GadgetButtonUI::kDefaultSlotKey, -1), 0);
  EXPECT_TRUE(input->gadget);
  EXPECT_FALSE(gadgetSlots[0]->isSelected());  // the next opening starts clean
}

// Whoever else slowed time or blocked input keeps it through presses that never opened the
// wheel; the wheel gives back what it took, also when the button goes away while it is open.
TEST_F(GadgetButtonTest, TimeScaleAndInputComeBackOnlyFromThePressThatOpenedTheWheel) {
  struct Case {
    const char* name;
    int framesHeld;
    bool hideMidHold;
    float expectedScale;
    bool inputBlocked;
  };
  const std::vector<Case> cases = {
      {"tap", 0, false, 0.5f, true},
      {"hold released before opening", 2, false, 0.5f, true},
      {"hidden before opening", 1, true, 0.5f, true},
      // The hold counts game time, here at half speed.
      {"wheel opened and released", 8, false, 1, false},
      {"hidden with the wheel open", 8, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timeManager->expectedTimeScale = 0.5f;
    input->disableInput = true;
    PressGadget(c.framesHeld);
    EXPECT_EQ(gadgetWheel->activeSelf(), c.expectedScale == 1);
    if (c.hideMidHold) {
      gadgetButton->gameObject().SetActive(false);
      EXPECT_TRUE(stick->enabled());
      driver().TouchUp(kGadgetButton);
      gadgetButton->gameObject().SetActive(true);
    } else {
      Release();
    }
    EXPECT_FALSE(gadgetWheel->activeSelf());
    EXPECT_FALSE(gadgetButton->holding);
    EXPECT_EQ(timeManager->expectedTimeScale, c.expectedScale);
    EXPECT_EQ(input->disableInput, c.inputBlocked);
    EXPECT_TRUE(stick->enabled());
    Step();
    EXPECT_FALSE(input->gadget);
  }
}

TEST_F(GadgetButtonTest, ABlockedInputFiresNothingAndAnnouncesNothing) {
  input->disableInput = true;
  PressGadget();
  Release();
  Step();
  EXPECT_FALSE(input->gadget);
  EXPECT_TRUE(gadgetEvents.empty());
  EXPECT_EQ(ChosenState(), gadgetStates[1]);  // the choice still stands
}

TEST_F(GadgetButtonTest, ADragPicksTheSlotItPointsAt) {
  struct Case {
    const char* name;
    float degrees;  // of the drag, counter-clockwise from up; <0: no second drag
    float thenDegrees;
    int expected;  // the gadget fired
  };
  const std::vector<Case> cases = {
      {"up and left", 60, -1, 1},
      {"left", 120, -1, 2},
      {"away from the wheel keeps the choice", 120, 270, 2},
      {"toward the locked slot keeps the choice", 60, 180, 1},
      {"first away from the wheel: nothing new, the button's gadget", 270, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Prefs::SetInt(world(), GadgetButtonUI::kDefaultSlotKey, 1);
    gadgetButton->SetDefaultGadget(&gadgets[1]);
    driver().TouchDown(kGadgetButton);
    driver().TouchMove(Toward(kGadgetButton, c.degrees));
    Step(4);
    if (c.thenDegrees >= 0) {
      driver().TouchMove(Toward(kGadgetButton, c.thenDegrees));
      Step();
      EXPECT_NEAR(gadgetArrow->localEulerAngles().z, c.thenDegrees, 0.01f);
    }
    const bool highlighted = c.degrees < 210;
    EXPECT_EQ(gadgetButton->selectedIndex, highlighted ? c.expected : -1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gadgetSlots[static_cast<std::size_t>(i)]->isSelected(),
                highlighted && i == c.expected);
    }
    Release();
    EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(ChosenState(), gadgetStates[static_cast<std::size_t>(c.expected)]);
    Step();
  }
}

TEST_F(GadgetButtonTest, ATapOnASlotClosesTheWheelALittleLater) {
  PressGadget(4);
  ASSERT_TRUE(gadgetWheel->activeSelf());
  driver().Tap(SlotCentre(*gadgetSlots[2]), 1);
  EXPECT_TRUE(gadgetButton->selected);
  EXPECT_EQ(gadgetButton->selectedIndex, 2);
  Release();  // ignored: the closing is pending
  EXPECT_TRUE(gadgetWheel->activeSelf());
  EXPECT_FALSE(input->gadget);
  // 0.1 s of game time at a scale of 0.2 is half a second of frames of 0.1 s.
  ASSERT_TRUE(RunUntil([&] { return !gadgetWheel->activeSelf(); }, 10));
  EXPECT_TRUE(input->gadget);
  EXPECT_EQ(ChosenState(), gadgetStates[2]);
  EXPECT_EQ(timeManager->expectedTimeScale, 1);
  EXPECT_FALSE(input->disableInput);
  Step(2);
  EXPECT_EQ(gadgetEvents.size(), 1u);  // fired once, though two fingers let go
}

TEST_F(GadgetButtonTest, TapsOnALockedSlotAreIgnored) {
  PressGadget(4);
  ASSERT_TRUE(gadgetWheel->activeSelf());
  driver().Tap(SlotCentre(*gadgetSlots[3]), 1);
  EXPECT_FALSE(gadgetButton->selected);
  EXPECT_FALSE(gadgetButton->closing);
  EXPECT_EQ(gadgetButton->selectedIndex, 0);
  Step(10);
  EXPECT_TRUE(gadgetWheel->activeSelf());
  gadgetButton->OnSlotSelected(7);  // not a slot of this wheel
  EXPECT_EQ(gadgetButton->selectedIndex, 0);
  Release();
  EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[0]);
}

TEST_F(GadgetButtonTest, CooldownFillAndChargesFollowTheSelectedGadget) {
  MakeGadget(gadgets[1], "Gadget1", 4, 2);
  gadgets[1].DecreaseCharge(1);
  gadgets[1].SetCurrentCooldown(4);
  Step();  // 0.1 s off the cooldown
  EXPECT_NEAR(gadgetButton->targetFillAmount, 0.1f / 4, 1e-4f);
  EXPECT_NEAR(gadgetFill->fillAmount(), 0.1f / 4, 1e-4f);
  EXPECT_TRUE(gadgetCooldown->gameObject().activeSelf());
  EXPECT_EQ(gadgetCooldown->text(), "4");
  EXPECT_TRUE(gadgetCharges->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(gadgetCharges->text(), "1");
  Step(15);  // 1.6 s in
  EXPECT_EQ(gadgetCooldown->text(), "2");
  Step(25);  // past 4 s: the charge is back and the gadget is ready
  EXPECT_EQ(gadgets[1].currentCharge(), 2);
  EXPECT_EQ(gadgetButton->targetFillAmount, 1);
  EXPECT_FALSE(gadgetCooldown->gameObject().activeSelf());
  EXPECT_EQ(gadgetCharges->text(), "2");

  MakeGadget(gadgets[1], "Gadget1", 4, 1);  // a single charge shows no count
  Step();
  EXPECT_FALSE(gadgetCharges->transform().parent()->gameObject().activeSelf());
}

TEST_F(GadgetButtonTest, AGadgetWithoutCooldownReadsReady) {
  MakeGadget(gadgets[1], "Gadget1", 0, 1);
  Step();
  EXPECT_EQ(gadgetButton->targetFillAmount, 1);
  EXPECT_FALSE(gadgetCooldown->gameObject().activeSelf());
}

TEST_F(GadgetButtonTest, AGadgetWithNoChargeLeftIsChosenButNotFired) {
  gadgets[2].DecreaseCharge(1);
  gadgets[2].SetCurrentCooldown(100);
  driver().TouchDown(kGadgetButton);
  driver().TouchMove(Toward(kGadgetButton, 120));
  Step(4);
  Release();
  EXPECT_EQ(gadgetButton->selectedGadgetData, &gadgets[2]);
  EXPECT_EQ(ChosenState(), gadgetStates[2]);
  EXPECT_FALSE(input->gadget);
  Step(2);
  EXPECT_TRUE(gadgetEvents.empty());
}

TEST_F(GadgetButtonTest, EquippedGadgetsRechargeOnlyWhileTheButtonIsShown) {
  for (Gadget& g : gadgets) {
    g.DecreaseCharge(1);
    g.SetCurrentCooldown(4);
  }
  Step(10);
  for (const Gadget& g : gadgets) EXPECT_NEAR(g.currentCooldown(), 3, 1e-4f);
  gadgetButton->gameObject().SetActive(false);
  Step(10);
  for (const Gadget& g : gadgets) EXPECT_NEAR(g.currentCooldown(), 3, 1e-4f);
}

TEST_F(GadgetButtonTest, AGadgetInTwoSlotsRechargesAtOneSpeed) {
  save->equipedGadget[3] = &gadgets[0];
  gadgetButton->gameObject().SetActive(false);
  gadgetButton->gameObject().SetActive(true);
  gadgets[0].DecreaseCharge(1);
  gadgets[0].SetCurrentCooldown(4);
  Step(10);
  EXPECT_NEAR(gadgets[0].currentCooldown(), 3, 1e-4f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The button redraws its countdown every frame with the wheel open; once the labels have their
// strings, that costs nothing. The labels' numbers change rarely, so each frame with a new number
// may allocate at most its label's text.
TEST_F(GadgetButtonTest, AnOpenWheelWithACountdownAllocatesNothingOnceWarm) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  MakeGadget(gadgets[1], "Gadget1", 400, 3);
  gadgets[1].DecreaseCharge(1);
  gadgets[1].SetCurrentCooldown(400);
  PressGadget(6);
  ASSERT_TRUE(gadgetWheel->activeSelf());
  eng::test::StartCountingAllocations();
  Step(30);  // 0.6 s of game time at the wheel's speed: the label reads 400 throughout
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
  Release();
}

}  // namespace
}  // namespace game::test
