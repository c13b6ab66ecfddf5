#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/game/hud/hud_fixture.h"

namespace game::test {
namespace {

class SpecialUITest : public HudFixture {
 protected:
  void Release() { driver().TouchUp(kSpecialButton); }
  // Holds the button open and drags toward the sector centred at degrees, then lets go.
  void PickWithDrag(float degrees) {
    driver().TouchDown(kSpecialButton);
    driver().TouchMove(Toward(kSpecialButton, degrees));
    Step(4);
    Release();
  }
};

TEST_F(SpecialUITest, ADragOverSixSectorsPicksAndFiresAReadySkill) {
  EXPECT_EQ(specialButton->selectedSkillData, &skills[1]);  // nothing stored: slot 1
  PickWithDrag(240);
  EXPECT_EQ(specialButton->selectedSkillData, &skills[4]);
  EXPECT_EQ(hub->SpecialState(), skillStates[4]);
  EXPECT_EQ(eng::Prefs::GetInt(SpecialUI::kDefaultSlotKey, -1), 4);
  EXPECT_TRUE(input->special);
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(timeManager->expectedTimeScale, 1);
  Step();
  EXPECT_FALSE(input->special);
  ASSERT_EQ(skillEvents.size(), 1u);
  EXPECT_EQ(skillEvents[0], &skills[4]);
}

TEST_F(SpecialUITest, LockedSlotsAreNeitherPointedAtNorTapped) {
  PickWithDrag(240);
  Step();
  PickWithDrag(300);  // slot 5 is locked: nothing is highlighted and the button keeps skill 4
  EXPECT_EQ(specialButton->selectedSkillData, &skills[4]);
  EXPECT_FALSE(skillSlots[5]->isSelected());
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
  EXPECT_EQ(specialCooldown->text(), "5");
  EXPECT_NEAR(specialButton->targetFillAmount, 0.3f / 5, 1e-4f);  // three frames in
}

TEST_F(SpecialUITest, TheWheelsSkillsCoolDownWhileTheButtonIsShown) {
  for (Skill& s : skills) s.currentCooldown = 5;
  Step(10);
  for (const Skill& s : skills) EXPECT_NEAR(s.currentCooldown, 4, 1e-4f);
  specialButton->gameObject().SetActive(false);
  Step(10);
  for (const Skill& s : skills) EXPECT_NEAR(s.currentCooldown, 4, 1e-4f);
}

}  // namespace
}  // namespace game::test
