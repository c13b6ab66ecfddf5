// The item names the wheels and their buttons show: what fits a line stays on it, a longer name
// breaks at its spaces, and the wheel's shapes carry the names of what they hold.
#include "game/hud/wheel_label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "tests/game/hud/hud_fixture.h"

namespace game::test {
namespace {

TEST(WrapWordsTest, BreaksAtSpacesToFitTheLine) {
  struct Case {
    const char* text;
    std::size_t line;
    const char* expected;
  };
  const Case cases[] = {
      {"Drone", 9, "Drone"},
      {"Web Bomb", 9, "Web Bomb"},  // exactly fits: one line
      {"Web Bomb", 7, "Web\nBomb"},
      {"Ultimate Strike", 9, "Ultimate\nStrike"},
      {"Loop-de-Loop", 9, "Loop-de-Loop"},  // one long word stays whole
      {"a b c d", 3, "a b\nc d"},
      {"  Web   Slam  ", 20, "Web Slam"},  // stray spaces go
      {"", 9, ""},
      {"   ", 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapWords(c.text, c.line), c.expected);
  }
}

using WheelLabelTest = HudFixture;

TEST_F(WheelLabelTest, SlotsShowTheirItemsNamesAndLockedSlotsAreDimmed) {
  EXPECT_EQ(gadgetSlots[2]->label->text(), "Gadget2");
  EXPECT_TRUE(gadgetSlots[2]->label->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gadgetSlots[2]->GetComponent<eng::CanvasGroup>()->alpha(), 1);
  EXPECT_FLOAT_EQ(gadgetSlots[3]->GetComponent<eng::CanvasGroup>()->alpha(),
                  WheelSlot::kLockedAlpha);

  gadgets[1].gadgetName = "Shock Blaster Mark";
  save->equipedGadget[2] = nullptr;
  save->gadgetSlotUnlocked[3] = true;
  for (GadgetWheelSlot* slot : gadgetSlots) slot->Initiate();
  EXPECT_EQ(gadgetSlots[1]->label->text(), "Shock\nBlaster\nMark");
  EXPECT_FALSE(gadgetSlots[2]->label->gameObject().activeSelf());  // empty: no stale name
  EXPECT_FLOAT_EQ(gadgetSlots[3]->GetComponent<eng::CanvasGroup>()->alpha(), 1);
}

TEST_F(WheelLabelTest, TheButtonsNameFollowsThePick) {
  EXPECT_EQ(gadgetName->text(), gadgetButton->selectedGadgetData->gadgetName);
  EXPECT_TRUE(gadgetName->gameObject().activeSelf());
  gadgets[2].gadgetName = "Ultimate Strike";
  PressGadget(4);
  ASSERT_TRUE(gadgetWheel->activeSelf());
  driver().Tap(SlotCentre(*gadgetSlots[2]), 1);
  ASSERT_TRUE(RunUntil([&] { return !gadgetWheel->activeSelf(); }, 10));
  EXPECT_EQ(gadgetName->text(), "Ultimate\nStrike");

  gadgetButton->SetDefaultGadget(nullptr);
  EXPECT_FALSE(gadgetName->gameObject().activeSelf());

  skills[1].skillName = "Web Slam";
  specialButton->selectedSkillData = &skills[1];
  specialButton->SetDefaultSkill();
  EXPECT_EQ(specialName->text(), "Web Slam");
}

}  // namespace
}  // namespace game::test
