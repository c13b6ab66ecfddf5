// Mystery chests: who stands in a chest and what the open button then opens, the rewarded video
// before the window, rerolls that replace the one reward, the claim that grants once and records
// the chest for the day (so a quit before it leaves the chest there), chests across a restart and
// the next day, the draw at the top end of its roll, skin rewards in the skin cell, and the
// developer panel's index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/items/unlock_items.h"
#include "game/liveops/local_date.h"
#include "game/ui/item.h"
#include "game/ui/menu/item_test_panel.h"
#include "game/ui/menu/mystery_box.h"
#include "game/ui/menu/mystery_box_ui.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

class MysteryChestTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    eng::GameObject& buttonObject = CreateObject("OpenChest", canvas);
    openButton = &buttonObject.AddComponent<eng::Button>();
    buttonObject.SetActive(false);
    shell->openMysteryBox = openButton;
    window = &CreateObject("MysteryBoxUI", canvas);
    window->SetActive(false);
    ui = &window->AddComponent<MysteryBoxUI>();
    eng::GameObject& box = CreateObject("Box", window);
    box.AddComponent<eng::RectTransform>();
    ui->box = &box.transform();
    ui->itemPrefab = eng::TemplateRef("RewardCell");
    ui->skinPrefab = eng::TemplateRef("SkinRewardCell");
    ui->gachaItems = {{1, &cash, 6.0f, 0}, {2, &exp, 4.0f, 0}, {3, &nothing, 0.0f, 0}};
    shell->mysteryBoxUI = ui;
    eng::GameObject& playerObject = CreateObject("Player");
    playerObject.SetTag("Player");
    player = &playerObject.AddComponent<eng::BoxCollider>();
    eng::GameObject& other = CreateObject("Passer-by");
    passerBy = &other.AddComponent<eng::BoxCollider>();
  }

  // A start of the scene's chests: three under one parent, the second one switched off.
  void BuildChests() {
    if (group) world().DestroyImmediate(*group);
    group = &CreateObject("Chests");
    chests.clear();
    for (int i = 0; i < 4; ++i) {
      eng::GameObject& object = CreateObject("Chest" + std::to_string(i), group);
      if (i == 1) object.SetActive(false);
      chests.push_back(object.AddComponent<MysteryBox>());
    }
    Step();
  }
  bool Present(int i) { return chests[static_cast<std::size_t>(i)].Get() != nullptr; }
  MysteryBox& Chest(int i) { return *chests[static_cast<std::size_t>(i)].Get(); }

  // Stands in the chest, presses the open button and waits out the chest's opening.
  void OpenChest(int i) {
    Chest(i).OnTriggerEnter(*player);
    ASSERT_TRUE(openButton->Press());
    StepSeconds(1.6f);
  }
  std::vector<ItemBase*> Shown() {
    std::vector<ItemBase*> out;
    for (const eng::Ref<Item>& cell : ui->items)
      if (cell) out.push_back(cell->itemData);
    return out;
  }

  CountingReward cash, exp, nothing;
  eng::Button* openButton = nullptr;
  eng::GameObject* window = nullptr;
  MysteryBoxUI* ui = nullptr;
  eng::BoxCollider* player = nullptr;
  eng::BoxCollider* passerBy = nullptr;
  eng::GameObject* group = nullptr;
  std::vector<eng::Ref<MysteryBox>> chests;
};

TEST_F(MysteryChestTest, ChestsAreNumberedAmongTheActiveOnesUnderTheirParent) {
  BuildChests();
  EXPECT_EQ(Chest(0).chestID, 0);
  EXPECT_EQ(Chest(2).chestID, 1);  // the switched-off chest takes no number
  EXPECT_EQ(Chest(3).chestID, 2);
  EXPECT_EQ(Chest(3).DayKey(), "2_" + TodayKeyText(world()));
}

TEST_F(MysteryChestTest, OnlyThePlayerInTheChestCanOpenIt) {
  BuildChests();
  Chest(0).OnTriggerEnter(*passerBy);
  EXPECT_FALSE(openButton->gameObject().activeSelf());
  Chest(0).OnTriggerEnter(*player);
  EXPECT_TRUE(openButton->gameObject().activeSelf());
  Chest(0).OnTriggerExit(*player);
  EXPECT_FALSE(openButton->gameObject().activeSelf());
  openButton->gameObject().SetActive(true);
  openButton->Press();  // walked out: the button no longer opens that chest
  EXPECT_TRUE(ads.rewarded.empty());
  Chest(2).OnTriggerEnter(*player);
  openButton->Press();
  EXPECT_EQ(ads.rewarded, std::vector<std::string>{"RW_MYSTERY_BOX"});
  StepSeconds(1.4f);
  EXPECT_FALSE(window->activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(ui->mysteryBox.Get(), &Chest(2));
}

TEST_F(MysteryChestTest, RerollsReplaceTheOneRewardAndTheClaimGrantsItOnce) {
  BuildChests();
  random().ScriptFloats({0.0f, 7.0f, 1.0f});
  OpenChest(0);
  EXPECT_EQ(Shown(), std::vector<ItemBase*>{&cash});
  ui->Reroll();
  EXPECT_EQ(Shown(), std::vector<ItemBase*>{&exp});
  ui->Reroll();
  Step();
  EXPECT_EQ(Shown(), std::vector<ItemBase*>{&cash});
  EXPECT_EQ(ui->box->children().size(), 1u);  // never more than one reward on show
  EXPECT_EQ(ads.rewarded.size(), 3u);
  EXPECT_EQ(cash.used + exp.used, 0);  // nothing is granted before the claim

  ui->Claim();
  ui->Claim();  // a double tap grants once
  Step();
  EXPECT_EQ(cash.used, 1);
  EXPECT_EQ(exp.used, 0);
  EXPECT_EQ(Prefs::GetInt(world(), Chest(2).DayKey(), 0), 0);
  EXPECT_EQ(Prefs::GetInt(world(), "0_" + TodayKeyText(world()), 0), 1);
  EXPECT_FALSE(Present(0));
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(openButton->gameObject().activeSelf());
}

TEST_F(MysteryChestTest, AVideoNotWatchedNeitherOpensTheChestNorReplacesTheReward) {
  BuildChests();
  ads.earns = false;
  Chest(0).OnTriggerEnter(*player);
  openButton->Press();
  StepSeconds(2.0f);
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(Chest(0).opening());
  ads.earns = true;
  random().ScriptFloats({0.0f, 9.0f});
  openButton->Press();
  StepSeconds(1.6f);
  ads.earns = false;
  ui->Reroll();
  EXPECT_EQ(Shown(), std::vector<ItemBase*>{&cash});
}

TEST_F(MysteryChestTest, AChestClaimedTodayIsGoneAfterARestartAndBackTheNextDay) {
  struct Case {
    const char* at;
    bool claim;  // the player claims chest 2 at this start
    std::vector<bool> present;
  };
  const Case cases[] = {
      {"2026-12-27T10:00:00", true, {true, true, true, true}},
      {"2026-12-27T18:00:00", false, {true, true, false, true}},  // restart the same day
      {"2026-12-28T09:00:00", false, {true, true, true, true}},   // the next day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    SetLocalTime(c.at);
    BuildChests();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Present(i), c.present[static_cast<std::size_t>(i)]) << i;
    if (!c.claim) continue;
    random().ScriptFloats({0.0f});
    OpenChest(2);
    ui->Claim();
    Step();
  }
}

TEST_F(MysteryChestTest, AQuitBeforeTheClaimLeavesTheChestToOpenAgain) {
  BuildChests();
  random().ScriptFloats({0.0f});
  OpenChest(3);
  ASSERT_TRUE(window->activeSelf());
  window->SetActive(false);  // the game ends here; the next start builds the chests again
  BuildChests();
  EXPECT_TRUE(Present(3));
  EXPECT_EQ(Prefs::GetInt(world(), Chest(3).DayKey(), 0), 0);
  EXPECT_EQ(cash.used, 0);
}

TEST_F(MysteryChestTest, TheTopOfTheRollAndSkinRewards) {
  BuildChests();
  ui->gachaItems = {{1, &cash, 6.0f, 0}, {2, &exp, 4.0f, 0}, {3, &nothing, 0.0f, 0}};
  random().ScriptFloats({10.0f});  // the roll equals the total: the last weighted entry
  OpenChest(0);
  EXPECT_EQ(Shown(), std::vector<ItemBase*>{&exp});

  SkinItem cards;
  ui->gachaItems = {{1, &cards, 1.0f, 0}};
  ui->Gacha(1);
  ASSERT_EQ(ui->items.size(), 1u);
  EXPECT_EQ(ui->items[0]->gameObject().name(), "SkinRewardCell");
  ui->gachaItems = {{1, &cash, 1.0f, 0}};
  ui->Gacha(1);
  EXPECT_EQ(ui->items[0]->gameObject().name(), "RewardCell");
  ui->gachaItems = {{1, &cash, 0.0f, 0}};
  EXPECT_NE(ui->FieldProblem(), "");
}

TEST_F(MysteryChestTest, TheDeveloperPanelTakesOnlyAWholeIndexInsideItsList) {
  ItemTestPanel& panel = CreateObject("ItemTest").AddComponent<ItemTestPanel>();
  panel.items = {&cash, &exp};
  struct Case {
    const char* typed;
    ItemBase* item;
  };
  const Case cases[] = {{"0", &cash},     {"1", &exp},
                        {"01", &exp},     {"2", nullptr},
                        {"-1", nullptr},  {"", nullptr},
                        {"1x", nullptr},  {" 1", nullptr},
                        {"abc", nullptr}, {"99999999999999999999", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(panel.ItemAt(c.typed), c.item);
  }
  eng::GameObject& inputObject = CreateObject("Index");
  inputObject.AddComponent<eng::RectTransform>();
  panel.indexInput = &inputObject.AddComponent<eng::InputField>();
  panel.indexInput->SetText("1");
  panel.Use();
  panel.indexInput->SetText("7");
  panel.Use();
  EXPECT_EQ(exp.used, 1);
  EXPECT_EQ(cash.used, 0);
}

}  // namespace
}  // namespace game::test
