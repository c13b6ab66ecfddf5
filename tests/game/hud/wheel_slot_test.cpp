/*
 * Checks a wheel slot against the save and the clock, on the wheels that HudFixture builds.
 * Initiate copies the save's equipped item and lock into the slot, so a test that edits the save
 * or the boxID has to call it again before looking. SetSelection swaps the sprite at once and
 * leaves size and scale to a tween.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/hud/hud_fixture.h"

namespace game::test {
namespace {

using WheelSlotTest = HudFixture;

TEST_F(WheelSlotTest, InitiateLoadsTheEquipAndTheLockFromTheSave) {
  GadgetWheelSlot& slot = *gadgetSlots[2];
  EXPECT_EQ(slot.gadgetData, &gadgets[2]);
  EXPECT_FALSE(slot.locked);
  EXPECT_TRUE(gadgetSlots[3]->locked);
  EXPECT_EQ(slot.icon->sprite(), "Gadget2Icon");
  EXPECT_FLOAT_EQ(slot.GetComponent<eng::Image>()->alphaHitTestMinimumThreshold(), 0.2f);

  save->equipedGadget[2] = nullptr;
  save->gadgetSlotUnlocked[2] = false;
  slot.Initiate();
  // An emptied slot holds nothing any more, so the wheel cannot fire what left it.
  EXPECT_EQ(slot.gadgetData, nullptr);
  EXPECT_FALSE(slot.icon->gameObject().activeSelf());
  EXPECT_TRUE(slot.locked);
}

TEST_F(WheelSlotTest, ASlotOutsideTheSaveIsLockedAndSaidOnce) {
  GadgetWheelSlot& slot = *gadgetSlots[1];
  // 4 is the first number past slots 0 to 3, and the -1 below lies just before them.
  slot.boxID = 4;
  slot.Initiate();
  slot.Initiate();
  EXPECT_TRUE(slot.locked);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log().Contains("Slot1: boxID 4 is not a slot"));
  SkillWheelSlot& skill = *skillSlots[0];
  skill.boxID = -1;
  skill.Initiate();
  EXPECT_TRUE(skill.locked);
}

TEST_F(WheelSlotTest, TheHighlightGrowsTheSlotOnRealTime) {
  // At scale 0 game time stands still, so only a tween running on unscaled time can reach its end
  // values in these steps.
  eng::Time::SetTimeScale(world(), 0);
  timeManager->pause = true;  // keeps the scale at 0
  GadgetWheelSlot& slot = *gadgetSlots[0];
  eng::RectTransform& rect = *slot.GetComponent<eng::RectTransform>();
  slot.SetSelection(true);
  EXPECT_EQ(slot.GetComponent<eng::Image>()->sprite(), "slotOn");
  Step(3);  // 0.3 s of real time, past the tween
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, WheelSlot::kSelectedHeight);
  EXPECT_FLOAT_EQ(rect.transform().localScale().x, WheelSlot::kSelectedScale);
  slot.SetSelection(true);  // no change: nothing restarts
  slot.SetSelection(false);
  Step(3);
  EXPECT_EQ(slot.GetComponent<eng::Image>()->sprite(), "slotOff");
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, WheelSlot::kUnselectedHeight);
  EXPECT_FLOAT_EQ(rect.transform().localScale().x, 1);
}

}  // namespace
}  // namespace game::test
