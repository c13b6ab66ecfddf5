// The skins page: what a selection shows for owned, worn and locked skins (buttons, cards, the
// unlock label, the stat texts and their colours, the badges), equipping on the ground and the
// refusal mid-swing, unlocking with complete cards, trying a skin for a rewarded video (also
// mid-swing), and the free skin panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/menu/new_icon_checker.h"
#include "game/ui/menu/renting_manager.h"
#include "game/ui/menu/skin_icon.h"
#include "game/ui/menu/skin_new_checker.h"
#include "game/ui/menu/skin_tab.h"
#include "game/ui/menu/skin_unlock_panel.h"
#include "tests/game/ui/menu/skin_hero_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

// Adds the skins page to the hero scene. The page is wired up while inactive, so a test can first
// arrange ownership and cards and then call Open() to see how the page reads them.
class SkinsScreenTest : public SkinHeroFixture {
 protected:
  void SetUp() override {
    SkinHeroFixture::SetUp();
    // The bases behind the bracketed totals in the stat texts: a bonus of 50 on 500 health reads
    // "+50 (550)", and 5 on 20 damage reads "+5 (25)".
    health->originalMaxHealth = 500;
    pm->originalDamage = 20;
    renting = &user->gameObject().AddComponent<RentingManager>();
    renting->skinRentTime = 300;
    tabObject = &CreateObject("SkinTab", canvas);
    tabObject->SetActive(false);
    tab = &tabObject->AddComponent<SkinTab>();
    // One inactive preview per skin, pushed in skin order, so an index into tab->skins, the skin
    // list and the hero's models means the same skin.
    for (std::size_t i = 0; i < skins.size(); ++i) {
      eng::GameObject& preview = CreateObject("Preview" + std::to_string(i));
      preview.SetActive(false);
      preview.AddComponent<SkitterSkin>().skinData = skins[i];
      preview.AddComponent<SkinNewChecker>();
      tab->skins.emplace_back(preview.GetComponent<SkitterSkin>());
    }
    tab->skinPrefab = eng::TemplateRef("SkinIcon");
    tab->messagePrefab = eng::TemplateRef("SkinMessage");
    eng::GameObject& box = CreateObject("Icons", tabObject);
    box.AddComponent<eng::RectTransform>();
    tab->skinIconBox = &box.transform();
    unlock = &CreateObject("Unlock", tabObject);
    unlock->AddComponent<eng::Button>();
    CreateObject("Label", unlock).AddComponent<eng::Text>();
    eng::GameObject& unlockBadge = CreateObject("Checker", unlock);
    unlockChecker = &unlockBadge.AddComponent<NewIconChecker>();
    unlockChecker->icon = &CreateObject("Badge", &unlockBadge);
    tab->unlockBtn = unlock;
    tab->equipBtn = &CreateObject("Equip", tabObject);
    tab->tryBtn = &CreateObject("Try", tabObject);
    tab->usingImg = &CreateObject("Using", tabObject);
    // Each pair holds the address of a tab field and the name of the object made for it, so the
    // loop can create the text and store it through the pointer.
    for (auto [field, name] : {std::pair{&tab->skinName, "Name"},
                               {&tab->cardCount, "Cards"},
                               {&tab->health, "Health"},
                               {&tab->energy, "Energy"},
                               {&tab->damage, "Damage"},
                               {&tab->cooldown, "Cooldown"}}) {
      *field = &CreateObject(name, tabObject).AddComponent<eng::Text>();
    }
    // Has to stay the first child of the card count text: the selection test reaches it as
    // children()[0].
    CreateObject("CardIcon", &tab->cardCount->gameObject());
    tab->avatar = &CreateObject("Avatar", tabObject).AddComponent<eng::Image>();
    tab->avatarBg = &CreateObject("AvatarBg", tabObject).AddComponent<eng::Image>();
    tab->rarityBgs = {"bg common", "bg rare", "bg epic", "bg legendary"};
  }

  // Stores the card count under the skin's name plus "_Card", then has the user data initialise
  // its skins again so that they match the store. It can be called while the page is open, but it
  // does not refresh the page by itself.
  void Cards(int model, int cards) {
    Prefs::SetInt(world(), SkinOf(model).skinName + "_Card", cards);
    user->InitializeSO();
  }
  // Marks a skin as owned by storing 1 under its plain name, followed by the same initialisation
  // as in Cards().
  void Own(int model) {
    Prefs::SetInt(world(), SkinOf(model).skinName, 1);
    user->InitializeSO();
  }
  // Switches the page on and runs two frames, so work the page puts off to a later frame is done
  // before a test looks at it.
  void Open() {
    tabObject->SetActive(true);
    Step(2);
  }
  // Reads the object's own flag, not its parents', so it still reports a button as shown when the
  // page around it is closed.
  bool Shown(eng::GameObject* object) { return object->activeSelf(); }
  SkinIcon& Icon(int i) { return *tab->skinsBtn[static_cast<std::size_t>(i)].Get(); }
  // Text of the newest message, or an empty string if there is none or its object is already gone.
  // Inactive children are searched too.
  std::string Message() {
    if (tab->messageList.empty()) return "";
    eng::GameObject* last = tab->messageList.back().Get();
    return last ? last->GetComponentInChildren<eng::Text>(true)->text() : "";
  }

  RentingManager* renting = nullptr;
  eng::GameObject* tabObject = nullptr;
  SkinTab* tab = nullptr;
  eng::GameObject* unlock = nullptr;
  NewIconChecker* unlockChecker = nullptr;
};

// Runs the rows against one open page, so each row also shows that the state left by the row
// before is replaced.
TEST_F(SkinsScreenTest, WhatASelectionShows) {
  struct Case {
    const char* name;
    int model;
    int cards;  // of the locked skin
    bool owned;
    bool unlockShown, unlockUsable, tryShown, equipShown, usingShown;
    const char* cardText;
    bool badge;
  };
  const Case cases[] = {
      {"the worn skin", 0, 0, true, false, false, false, false, true, "", false},
      {"another owned skin", 1, 0, true, false, false, false, true, false, "", false},
      {"locked, 3 of 20 cards", 1, 3, false, true, false, true, false, false, "3/20", false},
      {"locked, cards complete", 1, 20, false, true, true, false, false, false, "20/20", true},
  };
  Own(0);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Skin 1 is owned in the second row and locked in the third. Its key has to go before Cards()
    // initialises the skins again, or it would still count as owned there.
    Prefs::DeleteKey(world(), SkinOf(c.model).skinName);
    if (c.model != 0) c.owned ? Own(c.model) : Cards(c.model, c.cards);
    tab->SelectSkin(c.model);
    Step(2);
    EXPECT_EQ(Shown(unlock), c.unlockShown);
    if (c.unlockShown) {
      EXPECT_EQ(unlock->GetComponent<eng::Button>()->interactable(), c.unlockUsable);
      // The number on the label is the full card count, not what is missing: with 3 of 20 cards it
      // still reads "Unlock 20".
      EXPECT_EQ(unlock->GetComponentInChildren<eng::Text>()->text(),
                "Unlock " + std::to_string(SkinOf(c.model).maxCard));
      EXPECT_EQ(unlockChecker->icon->activeSelf(), c.badge);
      EXPECT_EQ(unlockChecker->linkedIcons.size(), 1u);  // linked to this skin's checker only
    }
    EXPECT_EQ(Shown(tab->tryBtn.Get()), c.tryShown);
    EXPECT_EQ(Shown(tab->equipBtn.Get()), c.equipShown);
    EXPECT_EQ(Shown(tab->usingImg.Get()), c.usingShown);
    EXPECT_EQ(tab->cardCount->text(), c.cardText);
    // The card icon goes with the count: shown for a locked skin, hidden for an owned one.
    EXPECT_EQ(tab->cardCount->transform().children()[0]->gameObject().activeSelf(), !c.owned);
    EXPECT_EQ(tab->skinName->text(), SkinOf(c.model).skinName);
    // The rarity is used as an index into rarityBgs, so the order of the names given in SetUp
    // matters.
    EXPECT_EQ(tab->avatarBg->sprite(), tab->rarityBgs[SkinOf(c.model).rarity]);
    // The icon's own badge, and only the selected preview shows.
    NewIconChecker* iconBadge =
        Icon(c.model).gameObject().GetComponentInChildren<NewIconChecker>(true);
    ASSERT_NE(iconBadge, nullptr);
    EXPECT_EQ(iconBadge->icon->activeSelf(), c.badge);
    // The previews are checked one by one, so one left on from the previous selection fails the
    // row.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(tab->skins[i]->gameObject().activeSelf(), i == c.model) << i;
  }
}

TEST_F(SkinsScreenTest, TheStatTextsAndTheirColours) {
  const eng::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  struct Case {
    int model;
    const char *health, *energy, *damage, *cooldown;
    bool bonuses;
  };
  // A text is the bonus with the total in brackets. Skin 1 gives 100 + 10 = 110 energy and skin 3
  // gives 20 + 20 = 40 damage. The cooldown is a percentage on a base of 100%.
  const Case cases[] = {
      {0, "+0 (500)", "+0 (100)", "+0 (20)", "+0% (100%)", false},  // no bonus: white
      // The bonus is a float: 1.05 x 100 - 100 shows as a float does.
      {1, "+50 (550)", "+10 (110)", "+5 (25)", "+4.999992% (105%)", true},
      {3, "+200 (700)", "+30 (130)", "+20 (40)", "+25% (125%)", true},
  };
  Own(0);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // No frame runs between the selection and the checks, so SelectSkin has to write the texts and
    // colours itself.
    tab->SelectSkin(c.model);
    EXPECT_EQ(tab->health->text(), c.health);
    EXPECT_EQ(tab->energy->text(), c.energy);
    EXPECT_EQ(tab->damage->text(), c.damage);
    EXPECT_EQ(tab->cooldown->text(), c.cooldown);
    for (eng::Text* t :
         {tab->health.Get(), tab->energy.Get(), tab->damage.Get(), tab->cooldown.Get()})
      EXPECT_EQ(t->color(), c.bonuses ? green : white);
  }
}

// The same call is made twice and only the hero's state differs: gliding refuses the change and
// leaves model 0 on, running accepts it. Both messages are read without a frame in between, so
// they must be queued by the call.
TEST_F(SkinsScreenTest, EquippingWorksOnTheGroundAndIsRefusedMidSwing) {
  Own(0);
  Own(2);
  Open();
  tab->SelectSkin(2);
  Swing();
  tab->EquipSkin();
  EXPECT_EQ(Message(), SkinTab::kNotOnGround);
  EXPECT_EQ(WornModel(), 0);
  Run();
  tab->EquipSkin();
  EXPECT_EQ(Message(), SkinTab::kEquipped);
  EXPECT_EQ(WornModel(), 2);
  // The icons' marks must move together: the new skin's is set and the old one's is cleared.
  EXPECT_TRUE(Icon(2).equiped);
  EXPECT_FALSE(Icon(0).equiped);
  EXPECT_TRUE(Shown(tab->usingImg.Get()));
  EXPECT_FALSE(Shown(tab->equipBtn.Get()));
  tabObject->SetActive(false);  // the messages go with the page
  Step();
  EXPECT_TRUE(tab->messageList.empty());
  EXPECT_FALSE(tab->skins[2]->gameObject().activeSelf());
}

TEST_F(SkinsScreenTest, AFreshSaveOwnsTheSuitTheHeroWears) {
  // No Own(0): the fixture starts from an empty store, as a first launch does.
  EXPECT_TRUE(SkinOf(0).IsUnlocked());
  // Starts at 1 because skin 0 is the one a new save already owns.
  for (int model = 1; model < static_cast<int>(skins.size()); ++model) {
    EXPECT_FALSE(SkinOf(model).IsUnlocked()) << model;
  }
  Open();
  tab->SelectSkin(0);
  Step(2);
  EXPECT_FALSE(Shown(unlock));
  EXPECT_TRUE(Shown(tab->usingImg.Get()));
}

// Calls UnlockSkin() directly, so the refusal at 59 of 60 cards comes from the method and not from
// an unusable button. A refused attempt must also leave the rating request untouched.
TEST_F(SkinsScreenTest, UnlockingNeedsCompleteCardsAndAsksForARating) {
  Own(0);
  Cards(3, 59);
  Open();
  tab->SelectSkin(3);
  tab->UnlockSkin();
  EXPECT_FALSE(SkinOf(3).IsUnlocked());
  EXPECT_FALSE(shell->showRatePending());
  EXPECT_EQ(shell->rateScenario(), "");
  // The sixtieth card arrives with the skin still selected. The second attempt has to see the new
  // count without another SelectSkin().
  Cards(3, 60);
  tab->UnlockSkin();
  EXPECT_TRUE(SkinOf(3).IsUnlocked());
  EXPECT_TRUE(shell->showRatePending());
  EXPECT_EQ(shell->rateScenario(), "menu_unlock_skin");
  EXPECT_FALSE(Shown(unlock));
  EXPECT_TRUE(Shown(tab->equipBtn.Get()));
}

// Goes through both outcomes of the video. Without the reward neither the worn model nor the
// rental changes. With it the skin goes on even from a glide, where EquipSkin() would refuse.
TEST_F(SkinsScreenTest, TryingASkinRentsItAfterTheVideoEvenMidSwing) {
  Own(0);
  Open();
  tab->SelectSkin(1);
  ads.earns = false;
  tab->TrySkin();
  EXPECT_EQ(WornModel(), 0);
  EXPECT_FALSE(renting->renting);  // no video watched, no rental
  ads.earns = true;
  // Puts the hero in the state that blocks a normal change, so the single respawn counted below
  // must come from the rental.
  Swing();
  tab->TrySkin();
  EXPECT_EQ(ads.rewarded.back(), SkinTab::kTryPlacement);
  EXPECT_EQ(spawner->respawns, 1);  // put back on his feet, then dressed
  EXPECT_EQ(WornModel(), 1);
  EXPECT_TRUE(renting->renting);
  EXPECT_EQ(renting->skinData, &SkinOf(1));
  EXPECT_EQ(Message(), SkinTab::kEquipped);
  EXPECT_FALSE(Shown(tab->tryBtn.Get()));
}

TEST_F(SkinsScreenTest, ThePageOpensOnTheWornSkin) {
  Own(0);
  Own(3);
  Open();
  ASSERT_TRUE(pm->ChangeSkin(&SkinOf(3), false));
  tabObject->SetActive(false);
  // Leaves a selection that differs from the worn skin while the page is closed. Index 3 after
  // reopening can then come only from what the hero wears, not from the last selection.
  tab->SelectSkin(1);
  Open();
  EXPECT_EQ(tab->selectedIndex, 3);
}

// Adds the free skin panel next to the page. It reuses the page's previews, so it needs the base
// SetUp to have filled tab->skins first.
class FreeSkinPanelTest : public SkinsScreenTest {
 protected:
  void SetUp() override {
    SkinsScreenTest::SetUp();
    panelObject = &CreateObject("SkinUnlockPanel", canvas);
    panelObject->SetActive(false);
    panel = &panelObject->AddComponent<SkinUnlockPanel>();
    for (auto [field, name] : {std::pair{&panel->title, "Title"},
                               {&panel->panel, "Panel"},
                               {&panel->adBtn, "Ad"},
                               {&panel->doneBtn, "Done"},
                               {&panel->equip, "Equip"}})
      *field = &CreateObject(name, panelObject);
    eng::GameObject& previewObject = CreateObject("Preview", panelObject);
    preview = &previewObject.AddComponent<SkinPreviewBox>();
    preview->skinImg = &CreateObject("Silhouette", &previewObject).AddComponent<eng::Image>();
    preview->skinBg = &CreateObject("Bg", &previewObject).AddComponent<eng::Image>();
    // Entry i joins preview i to a sprite named after its index, so a test can tell from the
    // sprite name which skin was picked.
    for (std::size_t i = 0; i < skins.size(); ++i)
      preview->skins.push_back({tab->skins[i], "silhouette " + std::to_string(i), "bg"});
    panel->previewBox = preview;
    panel->progress = &CreateObject("Progress", panelObject).AddComponent<eng::Text>();
  }
  eng::GameObject* panelObject = nullptr;
  SkinUnlockPanel* panel = nullptr;
  SkinPreviewBox* preview = nullptr;
};

// With skins 0 and 1 owned, the first locked one is index 2. The two waits lie on either side of
// the two-second mark: after 1.9 s the skin is still locked, and 0.2 s more, 2.1 s in all, unlocks
// it.
TEST_F(FreeSkinPanelTest, TheFirstLockedSkinIsGivenTwoSecondsAfterThePanelOpens) {
  Own(0);
  Own(1);
  panelObject->SetActive(true);
  Step();
  EXPECT_EQ(preview->selectedIndex, 2);
  EXPECT_EQ(preview->skinImg->sprite(), "silhouette 2");
  EXPECT_TRUE(panel->title->activeSelf());
  EXPECT_FALSE(panel->equip->activeSelf());
  time->pause = true;  // real time: it runs while the game is paused
  StepSeconds(1.9f);
  EXPECT_FALSE(SkinOf(2).IsUnlocked());
  EXPECT_NEAR(preview->fill(), 0.5f, 0.01f);  // the silhouette fills toward half
  EXPECT_EQ(panel->progress->text(), "50%");
  StepSeconds(0.2f);
  EXPECT_TRUE(SkinOf(2).IsUnlocked());
  EXPECT_FALSE(panel->adBtn->activeSelf());
  EXPECT_TRUE(panel->equip->activeSelf());
  time->pause = false;
  // The unlock alone does not dress the hero. Equipping is a separate step, and it swaps the equip
  // button for the done button.
  panel->EquipSkin();
  EXPECT_EQ(WornModel(), 2);
  EXPECT_TRUE(panel->doneBtn->activeSelf());
  EXPECT_FALSE(panel->equip->activeSelf());
}

// With no locked skin left to pick, one frame is enough for the panel to switch itself off.
TEST_F(FreeSkinPanelTest, WithEverySkinOwnedThePanelClosesAtOnce) {
  for (int i = 0; i < 4; ++i) Own(i);
  panelObject->SetActive(true);
  Step();
  EXPECT_FALSE(panelObject->activeSelf());
}

}  // namespace
}  // namespace game::test
