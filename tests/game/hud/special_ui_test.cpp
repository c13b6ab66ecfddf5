/*
 * Drives the special button and its six-slot wheel with touches and checks what comes out: the
 * chosen skill, the hub's state, the stored slot, the fire flag, and the time scale and input
 * block borrowed while the wheel is open. Timing is counted in frames, and pressing and releasing
 * take one frame each on top of the explicit steps. Most expectations about cooldowns and opening
 * depend on that count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/prefs.h"
#include "tests/game/hud/hud_fixture.h"

namespace game::test {
namespace {

class SpecialUITest : public HudFixture {
 protected:
  // Lifts the finger at the button's centre even after a drag; the slot picked by the drag still
  // stands.
  void Release() { driver().TouchUp(kSpecialButton); }
  // Holds the button open and drags toward the sector centred at degrees, then lets go.
  void PickWithDrag(float degrees) {
    driver().TouchDown(kSpecialButton);
    driver().TouchMove(Toward(kSpecialButton, degrees));
    // With the press's own frame these carry the hold past 0.3 s and leave the open wheel time to
    // turn its arrow and settle on a slot.
    Step(4);
    Release();
  }
};

TEST_F(SpecialUITest, ADragOverSixSectorsPicksAndFiresAReadySkill) {
  EXPECT_EQ(specialButton->selectedSkillData, &skills[1]);  // nothing stored: slot 1
  // Sectors are 60 degrees wide, so 240 is the centre of slot 4. That slot lies beyond locked slot
  // 3, which shows that locked slots keep their place in the numbering.
  PickWithDrag(240);
  EXPECT_EQ(specialButton->selectedSkillData, &skills[4]);
  EXPECT_EQ(hub->SpecialState(), skillStates[4]);
  EXPECT_EQ(eng::Prefs::GetInt(world(), SpecialUI::kDefaultSlotKey, -1), 4);
  EXPECT_TRUE(input->special);
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(timeManager->expectedTimeScale, 1);
  Step();
  EXPECT_FALSE(input->special);
  ASSERT_EQ(skillEvents.size(), 1u);
  EXPECT_EQ(skillEvents[0], &skills[4]);
}

TEST_F(SpecialUITest, LockedSlotsAreNeitherPointedAtNorTapped) {
  // Moves the button off its default skill first, so that keeping skill 4 below differs from
  // falling back to slot 1.
  PickWithDrag(240);
  Step();
  PickWithDrag(300);  // slot 5 is locked: nothing is highlighted and the button keeps skill 4
  EXPECT_EQ(specialButton->selectedSkillData, &skills[4]);
  EXPECT_FALSE(skillSlots[5]->isSelected());
  // Five frames without a drag: the wheel is open and points up at slot 0. The tap on locked slot
  // 3 must leave that choice alone, so the release picks skill 0.
  PressSpecial(4);
  driver().Tap(SlotCentre(*skillSlots[3]), 1);
  EXPECT_FALSE(specialButton->selected);
  EXPECT_EQ(specialButton->selectedIndex, 0);
  Release();
  EXPECT_EQ(specialButton->selectedSkillData, &skills[0]);
}

TEST_F(SpecialUITest, ASkillCoolingDownIsChosenButNotFired) {
  skills[1].currentCooldown = 5;
  PressSpecial();
  Release();
  EXPECT_EQ(hub->SpecialState(), skillStates[1]);
  EXPECT_FALSE(input->special);
  Step();
  EXPECT_TRUE(skillEvents.empty());
  EXPECT_TRUE(specialCooldown->gameObject().activeSelf());
  // Press, release and step take 0.3 s off the 5, and the label rounds the remaining 4.7.
  EXPECT_EQ(specialCooldown->text(), "5");
  EXPECT_NEAR(specialButton->targetFillAmount, 0.3f / 5, 1e-4f);  // three frames in
}

TEST_F(SpecialUITest, TheWheelsSkillsCoolDownWhileTheButtonIsShown) {
  for (Skill& s : skills) s.currentCooldown = 5;
  Step(10);
  // Ten frames of 0.1 s take one second off all six skills, those in locked slots included. The
  // second round, with the button hidden, must change nothing.
  for (const Skill& s : skills) EXPECT_NEAR(s.currentCooldown, 4, 1e-4f);
  specialButton->gameObject().SetActive(false);
  Step(10);
  for (const Skill& s : skills) EXPECT_NEAR(s.currentCooldown, 4, 1e-4f);
}

TEST_F(SpecialUITest, TheWheelOpensPastThreeTenthsOfASecondOfHolding) {
  struct Case {
    int frames;  // of 0.01 s, the press's own frame among them
    bool opens;
  };
  // 0.29 s stays below the hold time and 0.31 s passes it. Thirty frames would land on the limit,
  // where the rounding of the summed floats decides.
  for (const Case c : {Case{29, false}, Case{31, true}}) {
    SCOPED_TRACE(c.frames);
    SetFrameDelta(0.01f);
    PressSpecial(c.frames - 1);
    EXPECT_EQ(skillWheel->activeSelf(), c.opens);
    EXPECT_EQ(specialButton->wheelOpened(), c.opens);
    EXPECT_EQ(timeManager->expectedTimeScale, c.opens ? WheelButton::kWheelTimeScale : 1);
    EXPECT_EQ(input->disableInput, c.opens);
    Release();
    EXPECT_FALSE(skillWheel->activeSelf());
    EXPECT_EQ(timeManager->expectedTimeScale, 1);
    EXPECT_FALSE(input->disableInput);
    Step(2);
  }
}

// Whoever else slowed time or blocked input keeps it through a tap.
TEST_F(SpecialUITest, ATapLeavesAnotherSystemsSlowMotionAndInputBlock) {
  // 0.4 is neither normal speed nor the wheel's 0.2, so either value written by the button would
  // show.
  timeManager->expectedTimeScale = 0.4f;
  input->disableInput = true;
  PressSpecial(1);
  Release();
  EXPECT_EQ(timeManager->expectedTimeScale, 0.4f);
  EXPECT_TRUE(input->disableInput);
  EXPECT_FALSE(input->special);  // a blocked input fires nothing
}

TEST_F(SpecialUITest, AStoredSlotOutsideTheWheelReadsAsSlotOne) {
  // 5 is the last valid index and 6 the first outside. Slot 5 is locked here but is still accepted
  // as the stored slot: the range counts, not the lock.
  for (int stored : {4, 5, 6, 99, -1}) {
    SCOPED_TRACE(stored);
    eng::Prefs::SetInt(world(), SpecialUI::kDefaultSlotKey, stored);
    // The stored slot is read on activation, so the button has to be hidden and shown again after
    // each write.
    specialButton->gameObject().SetActive(false);
    specialButton->gameObject().SetActive(true);
    EXPECT_EQ(specialButton->selectedSkillData, &skills[stored == 4 || stored == 5 ? stored : 1]);
  }
}

TEST_F(SpecialUITest, ADragToTheRightReadsTheTopSlotForOneFrameThenTheRightOne) {
  save->skillSlotUnlocked[5] = true;
  // The slot takes over the changed lock from the save data only when it is initiated again.
  skillSlots[5]->Initiate();
  PressSpecial(3);
  ASSERT_TRUE(skillWheel->activeSelf());
  EXPECT_EQ(specialButton->selectedIndex, 0);  // no drag yet: up
  // 270 degrees is where the sectors of slot 4, centred on 240, and slot 5, centred on 300, meet;
  // the settled choice there is slot 5.
  driver().TouchMove(Toward(kSpecialButton, 270));
  // The first frame that reads the drag turns the arrow, which still pointed up: -90 degrees,
  // below the top slot's upper edge.
  ASSERT_TRUE(
      RunUntil([&] { return std::abs(specialArrow->localEulerAngles().z - 270) < 0.5f; }, 5));
  EXPECT_EQ(specialButton->selectedIndex, 0);
  Step();
  EXPECT_EQ(specialButton->selectedIndex, 5);
  EXPECT_TRUE(skillSlots[5]->isSelected());
  Release();
  EXPECT_EQ(specialButton->selectedSkillData, &skills[5]);
}

TEST_F(SpecialUITest, WithoutAnArrowTheWheelStillFollowsTheFinger) {
  // The arrow is optional. Without one the choice has to come from the drag itself, and 240
  // degrees must still give slot 4.
  specialButton->arrow = nullptr;
  PickWithDrag(240);
  EXPECT_EQ(specialButton->selectedSkillData, &skills[4]);
}

TEST_F(SpecialUITest, CooldownTextAndFillOfTheCurrentSkill) {
  skills[1].coolDown = 8;
  skills[1].currentCooldown = 3.6f + 0.1f;  // one frame of 0.1 s ticks before the reading
  Step();
  EXPECT_EQ(specialCooldown->text(), "4");
  // 3.6 of 8 seconds remain, so the fill is (8 - 3.6) / 8 = 0.55.
  EXPECT_NEAR(specialButton->targetFillAmount, 0.55f, 1e-4f);
}

TEST_F(SpecialUITest, ASkillEquippedWhileItsSlotWasEmptyShowsUpWithoutReopening) {
  save->equipedSkills[2] = nullptr;
  skillSlots[2]->Initiate();
  ASSERT_EQ(skillSlots[2]->skillData, nullptr);
  // A different skill than the slot held at first, so a pointer left over from set-up could not
  // pass. The wheel stays closed, and one ordinary frame has to fill the slot without another
  // Initiate.
  save->equipedSkills[2] = &skills[0];
  Step();
  EXPECT_EQ(skillSlots[2]->skillData, &skills[0]);
}

}  // namespace
}  // namespace game::test
