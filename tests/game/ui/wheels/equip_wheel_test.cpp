/*
 * Opens the shipped gadget and skill wheels on a chosen item, presses slots, and checks that the
 * save data, the slots on screen and the stored preferences tell the same story afterwards. Both
 * fixtures prepare ownership, equipped items and locks in the user data first, then create the
 * wheel panel and hang a counting detail box on its infoBox. A wheel has to be opened before a
 * slot is pressed, because the item handed to Open is the one the press equips. The detail
 * counters show whether a press led to a reload.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/ui/research/gadget_details.h"
#include "game/ui/wheels/gadget_wheel_manager.h"
#include "game/ui/wheels/skill_details.h"
#include "game/ui/wheels/skill_wheel_manager.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {

// Stands in for the detail boxes of the gadget and skills pages: counts its reloads.
class CountingDetails : public eng::Component, public IGadgetDetails, public ISkillDetails {
  SF_TYPE(CountingDetails)
 public:
  // The counts are kept apart because the same class serves as infoBox for either wheel.
  int gadgetLoads = 0;
  int skillLoads = 0;
  void LoadGadgetData() override { ++gadgetLoads; }
  void LoadSkillData() override { ++skillLoads; }
};

namespace {

// The shipped gadget wheel over the menu's world. The player owns four shipped gadgets, each in
// its own slot (slot i holds owned[i]); slot 3 is locked and empty. A fifth gadget is not owned.
class GadgetEquipWheelTest : public MenuFixture {
 protected:
  // A failed ASSERT here ends SetUp and gtest then skips the test body, so a missing asset or
  // wheel does not lead to null pointers being used in the tests.
  void SetUp() override {
    MenuFixture::SetUp();
    const std::array<const char*, 5> names = {"GadgetDrone", "GadgetWebBomb", "GadgetShockBlast",
                                              "GadgetWingGear", "GadgetCompanion"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      gadgets[i] = eng::Assets::Load<Gadget>(world(), names[i]);
      ASSERT_TRUE(gadgets[i]);
      // The preference under gadgetName is already 1 when Init runs on the next line.
      eng::Prefs::SetInt(world(), gadgets[i]->gadgetName, 1);
      gadgets[i]->Init(world());
      // Index 4 is left out on purpose: it is the gadget that the "not owned" row of EquipMoves
      // tries to equip.
      if (i < 4) user->UnlockGadget(*gadgets[i], true);
    }
    user->gadgetSlotUnlocked = {true, true, true, false};
    // At this point slots and details are still null, which is why EquipStart checks both before
    // using them. The equips are thus in the save data before the panel is created.
    EquipStart();
    details = &CreateObject("Details").AddComponent<CountingDetails>();
    screen = &Panel("GadgetEquipWheel");
    wheel = screen->GetComponent<GadgetWheelManager>();
    ASSERT_TRUE(wheel);
    wheel->infoBox = details;
    for (int i = 0; i < 4; ++i) {
      slots[static_cast<std::size_t>(i)] =
          Child(*screen, "Wheel/Slot" + std::to_string(i)).GetComponent<GadgetWheelSlot>();
    }
  }

  // Puts gadgets 0 to 2 into slots 0 to 2 and leaves slot 3 empty. Table tests call it before each
  // row, so that no row depends on the moves of the row before.
  void EquipStart() {
    user->equipedGadget.assign(4, nullptr);
    // All five keys go, including those of gadgets that are not equipped again below, so that
    // StoredSlot returns its default for gadgets 3 and 4 until a move stores something.
    for (Gadget* g : gadgets) eng::Prefs::DeleteKey(world(), g->name() + "_equiped");
    for (int i = 0; i < 3; ++i) user->EquipGadget(*gadgets[static_cast<std::size_t>(i)], i);
    for (GadgetWheelSlot* slot : slots) {
      if (slot) slot->Initiate();
    }
    // Cleared last, so that a row counts only the reloads its own press causes.
    if (details) details->gadgetLoads = 0;
  }

  void OpenFor(Gadget* gadget) {
    wheel->Open(gadget);
    Step();
  }
  void TapSlot(int slot) { Press(*screen, "Wheel/Slot" + std::to_string(slot)); }
  // The default -9 is neither a slot index (0 to 3) nor the -1 stored for a gadget that was pushed
  // out, so a key that was never written can be told from both.
  int StoredSlot(const Gadget& g) { return eng::Prefs::GetInt(world(), g.name() + "_equiped", -9); }

  std::array<Gadget*, 5> gadgets{};
  std::array<GadgetWheelSlot*, 4> slots{};
  CountingDetails* details = nullptr;
  eng::GameObject* screen = nullptr;
  GadgetWheelManager* wheel = nullptr;
};

TEST_F(GadgetEquipWheelTest, OpeningShowsTheStoredEquipsAndTheLock) {
  OpenFor(gadgets[0]);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[static_cast<std::size_t>(i)]->gadgetData, gadgets[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(Shown(*screen, "Wheel/Slot" + std::to_string(i) + "/Lock"));
  }
  EXPECT_EQ(slots[3]->gadgetData, nullptr);
  EXPECT_FALSE(Shown(*screen, "Wheel/Slot3/Icon"));
  EXPECT_TRUE(Shown(*screen, "Wheel/Slot3/Lock"));
}

// An equip is a move, not a swap. In the first row gadget 2 goes from slot 2 to slot 0: slot 2
// ends up empty, and gadget 0, which was there, is not sent to slot 2 but stored as -1.
TEST_F(GadgetEquipWheelTest, EquipMoves) {
  struct Case {
    const char* name;
    int gadget;                // index into gadgets
    int slot;                  // tapped
    std::array<int, 4> after;  // gadget index per slot, -1 empty
    int storedSlot;            // the moved gadget's stored slot
    int formerStored;          // the stored slot of the one that was in the tapped slot (-9: none)
    int reloads;
  };
  const std::vector<Case> cases = {
      {"from slot 2 to slot 0", 2, 0, {2, 1, -1, -1}, 0, -1, 1},
      {"onto its own slot", 1, 1, {0, 1, 2, -1}, 1, 1, 1},
      {"not equipped yet", 3, 2, {0, 1, 3, -1}, 2, -1, 1},
      {"not owned: nothing changes", 4, 0, {0, 1, 2, -1}, -9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EquipStart();
    Gadget* moved = gadgets[static_cast<std::size_t>(c.gadget)];
    // Read before the tap, since the tap may replace what the slot holds.
    const Gadget* former = user->equipedGadget[static_cast<std::size_t>(c.slot)];
    OpenFor(moved);
    TapSlot(c.slot);
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const Gadget* expected =
          c.after[i] < 0 ? nullptr : gadgets[static_cast<std::size_t>(c.after[i])];
      EXPECT_EQ(user->equipedGadget[i], expected);
      EXPECT_EQ(slots[i]->gadgetData, expected);
      EXPECT_EQ(slots[i]->icon->gameObject().activeSelf(), expected != nullptr);
    }
    EXPECT_EQ(StoredSlot(*moved), c.storedSlot);
    // When a gadget is tapped onto its own slot, former and moved are the same and the line above
    // has already checked the stored value.
    if (former && former != moved) {
      EXPECT_EQ(StoredSlot(*former), c.formerStored);
    }
    EXPECT_EQ(details->gadgetLoads, c.reloads);
  }
}

// The gadget given to Open stays pending while the buy box is up, so the press that earns the slot
// also equips it, without a second tap on the slot.
TEST_F(GadgetEquipWheelTest, ALockedSlotIsBoughtWithAVideoAndTakesThePendingGadget) {
  OpenFor(gadgets[3]);
  // With earns false the video is requested but gives no reward, so neither the unlock flag nor
  // its preference may change and the box has to stay open for another try.
  ads.earns = false;
  TapSlot(3);
  EXPECT_TRUE(Shown(*screen, "BuySlot"));
  EXPECT_EQ(user->equipedGadget[3], nullptr);
  Press(*screen, "BuySlot/Watch");  // closed early
  EXPECT_TRUE(Shown(*screen, "BuySlot"));
  EXPECT_FALSE(user->gadgetSlotUnlocked[3]);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "unlockedGadgetSlot_3", 0), 0);
  ads.earns = true;
  Press(*screen, "BuySlot/Watch");
  EXPECT_EQ(ads.rewarded.back(), "RW_UNLOCK_SKILL_SLOT");
  EXPECT_FALSE(Shown(*screen, "BuySlot"));
  EXPECT_TRUE(user->gadgetSlotUnlocked[3]);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "unlockedGadgetSlot_3", 0), 1);
  EXPECT_EQ(user->equipedGadget[3], gadgets[3]);
  EXPECT_EQ(slots[3]->gadgetData, gadgets[3]);
  EXPECT_FALSE(Shown(*screen, "Wheel/Slot3/Lock"));
  EXPECT_EQ(StoredSlot(*gadgets[3]), 3);
}

// The cooldown text is rounded to the nearest whole number: 2.4 reads "2", where rounding up would
// give 3, and 5.6 reads "6", where cutting off would give 5.
TEST_F(GadgetEquipWheelTest, SlotsCountCooldownsAndManyCharges) {
  struct Case {
    int charges, left;
    float cooldown;
    bool countShown;
    const char* count;
    bool cooldownShown;
    const char* cooldownText;
  };
  const std::vector<Case> cases = {
      {1, 1, 0, false, "", false, ""},     // a single charge shows no count
      {3, 2, 2.4f, true, "2", true, "2"},  //
      {3, 0, 5.6f, false, "", true, "6"},  // none left: no count, the recharge counts down
  };
  OpenFor(gadgets[0]);
  Gadget& g = *gadgets[0];
  for (const Case& c : cases) {
    // Labels a row by its charges and what is left, so three charges with two left reads 32.
    SCOPED_TRACE(c.charges * 10 + c.left);
    // The new charge count is set before Init, and the loop below then spends the difference: 3
    // charges with 2 left means one DecreaseCharge.
    g.levelConfigList[0].charges = c.charges;
    g.Init(world());
    for (int used = c.charges - c.left; used > 0; --used) g.DecreaseCharge(1);
    g.SetCurrentCooldown(c.cooldown);
    Step();
    EXPECT_EQ(Shown(*screen, "Wheel/Slot0/ChargeBox"), c.countShown);
    if (c.countShown) {
      EXPECT_EQ(TextOf(*screen, "Wheel/Slot0/ChargeBox/Charges"), c.count);
    }
    EXPECT_EQ(Shown(*screen, "Wheel/Slot0/Cooldown"), c.cooldownShown);
    if (c.cooldownShown) {
      EXPECT_EQ(TextOf(*screen, "Wheel/Slot0/Cooldown"), c.cooldownText);
    }
  }
  // Emptied, the slot shows no numbers.
  slots[0]->SetGadget(nullptr);
  Step();
  EXPECT_FALSE(Shown(*screen, "Wheel/Slot0/ChargeBox"));
  EXPECT_EQ(TextOf(*screen, "Wheel/Slot0/Cooldown"), "");
}

// The skill wheel works the same way over six slots, with the skills' own save lists and keys.
class SkillEquipWheelTest : public MenuFixture {
 protected:
  // Only slam starts out equipped, in slot 2. Blast is owned but in no slot, and slots 3 to 5 are
  // locked.
  void SetUp() override {
    MenuFixture::SetUp();
    slam = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
    blast = eng::Assets::Load<Skill>(world(), "SkillMegaBlast");
    ASSERT_TRUE(slam && blast);
    user->UnlockSkill(*slam, true);
    user->UnlockSkill(*blast, true);
    user->equipedSkills.assign(6, nullptr);
    user->EquipSkill(*slam, 2);
    user->skillSlotUnlocked = {true, true, true, false, false, false};
    details = &CreateObject("Details").AddComponent<CountingDetails>();
    screen = &Panel("SkillEquipWheel");
    wheel = screen->GetComponent<SkillWheelManager>();
    ASSERT_TRUE(wheel);
    wheel->infoBox = details;
  }

  Skill* slam = nullptr;
  Skill* blast = nullptr;
  CountingDetails* details = nullptr;
  eng::GameObject* screen = nullptr;
  SkillWheelManager* wheel = nullptr;
};

// Slot 4 is bought while slot 3 is still locked, so slots need not be opened in order.
TEST_F(SkillEquipWheelTest, MovesASkillAndBuysTheFifthSlot) {
  wheel->Open(slam);
  Step();
  Press(*screen, "Wheel/Slot0");
  EXPECT_EQ(user->equipedSkills[0], slam);
  EXPECT_EQ(user->equipedSkills[2], nullptr);
  EXPECT_EQ(eng::Prefs::GetInt(world(), slam->name() + "_equiped", -9), 0);
  EXPECT_EQ(details->skillLoads, 1);
  EXPECT_FALSE(Shown(*screen, "Wheel/Slot2/Icon"));

  wheel->Open(blast);
  Press(*screen, "Wheel/Slot4");
  ASSERT_TRUE(Shown(*screen, "BuySlot"));
  Press(*screen, "BuySlot/Watch");
  EXPECT_EQ(eng::Prefs::GetInt(world(), "unlockedSkillSlot_4", 0), 1);
  EXPECT_TRUE(user->skillSlotUnlocked[4]);
  EXPECT_EQ(user->equipedSkills[4], blast);
  // One reload for the move and one for the purchase with its equip: the locked tap and the buying
  // press together add just one.
  EXPECT_EQ(details->skillLoads, 2);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::CountingDetails, "Test.CountingDetails", SF_BASES(eng::Component));
