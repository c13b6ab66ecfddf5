// The hero menu: its tabs opened from the menu and from gameplay, the badges and their links,
// the header (the EXP bar at the table's ends), the close sequence on real time, the hidden tap
// spot, the shop's section tabs, the world-space view and the shell's opening and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/states/state_machine_controller.h"
#include "game/ui/menu/hero_prop_tab.h"
#include "game/ui/menu/menu_ui_manager.h"
#include "game/ui/menu/new_icon_checker.h"
#include "game/ui/menu/shop_tab.h"
#include "game/ui/menu/world_space_ui.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {

// A badge subject whose answer the test sets.
class FixedChecker : public NewIconChecker {
  // Pairs with the SF_REGISTER line at the end of the file, which names NewIconChecker as the base
  // again, so a change of base has to be made in both places.
  SF_TYPE(FixedChecker)
 public:
  bool answer = false;
  // Counts the calls to CheckActive, which lets a test prove not only the answer but also which
  // links were asked on the way to it.
  int asked = 0;
  bool CheckActive() override {
    ++asked;
    return answer;
  }
};

namespace {

class HeroMenuTest : public MenuFixture {
 protected:
  // Builds a tab that is hidden but ready to open. The fixture leaves the menu off, so it is
  // switched on first: a child of an inactive parent would not become active in the hierarchy. The
  // tab's object is switched off before the component is added, and its view starts off as well,
  // so whatever is on later was switched on by the opening.
  HeroPropTab& MakeTab(const std::string& name) {
    menu->SetActive(true);
    eng::GameObject& object = CreateObject(name, menu);
    object.SetActive(false);
    HeroPropTab& tab = object.AddComponent<HeroPropTab>();
    eng::GameObject& view = CreateObject(name + "View");
    view.SetActive(false);
    tab.worldSpaceUI = &view;
    return tab;
  }
  // Counts over the whole log, so the result is cumulative: a test that opens and closes the menu
  // once expects 1 and then 2.
  int MenuLogs() {
    int n = 0;
    for (const eng::LogLine& line : log().Lines()) n += line.text == "Log Open Menu" ? 1 : 0;
    return n;
  }
};

TEST_F(HeroMenuTest, TabsOpenedFromTheMenuReportAndThoseFromGameplayHoldThePause) {
  struct Case {
    bool fromGameplay;
    bool pausedBefore;
    bool pausedWhileOpen;
    bool pausedAfterHiding;
    int events;
  };
  const Case cases[] = {
      {false, false, false, false, 1},  // the menu's own pause is the shell's business
      {false, true, true, true, 1},
      {true, false, true, false, 0},  // over gameplay the tab pauses and unpauses itself
      {true, true, true, false, 0},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(round);
    // The round number gives each case its own tab name, and with it an event name that no earlier
    // case has used, such as User_Open_Tab_GachaTab0.
    HeroPropTab& tab = MakeTab("GachaTab" + std::to_string(round++));
    const int before = EventCount("User_Open_Tab_" + tab.gameObject().name());
    time->pause = c.pausedBefore;
    if (c.fromGameplay) {
      tab.OpenTabFromGameplay();
    } else {
      tab.OpenTab();
    }
    Step();
    EXPECT_TRUE(tab.gameObject().activeSelf());
    EXPECT_TRUE(tab.worldSpaceUI->activeSelf());
    EXPECT_EQ(time->pause, c.pausedWhileOpen);
    EXPECT_EQ(EventCount("User_Open_Tab_" + tab.gameObject().name()) - before, c.events);
    tab.gameObject().SetActive(false);
    EXPECT_FALSE(tab.worldSpaceUI->activeSelf());
    EXPECT_EQ(time->pause, c.pausedAfterHiding);
    // Hidden once, the tab no longer holds anything: a second hiding changes nothing.
    time->pause = true;
    // The object is switched on directly, through neither opening method. A claim on the pause
    // left over from the gameplay opening would therefore clear the pause at the next hiding and
    // fail the check.
    tab.gameObject().SetActive(true);
    tab.gameObject().SetActive(false);
    EXPECT_TRUE(time->pause);
  }
}

TEST_F(HeroMenuTest, EachOpeningFromTheMenuIsReportedOnce) {
  HeroPropTab& tab = MakeTab("SkinTab");
  for (int opening = 1; opening <= 3; ++opening) {
    tab.OpenTab();
    // The tab is already open here. If this call reported too, the first round would end with a
    // count of 2 instead of 1.
    tab.OpenTabFromGameplay();  // the gameplay opening in between sends nothing
    tab.gameObject().SetActive(false);
    EXPECT_EQ(EventCount("User_Open_Tab_SkinTab"), opening);
  }
}

// FixedChecker overrides CheckActive without looking at its links. The row with a false answer of
// its own and one true link therefore passes only if the checker's frame update asks the links
// itself, outside CheckActive.
TEST_F(HeroMenuTest, ABadgeShowsForItsOwnSubjectOrAnyLinkedOne) {
  struct Case {
    bool own;
    std::vector<bool> links;
    bool badge;
  };
  const Case cases[] = {
      {false, {}, false},           {true, {}, true}, {false, {false, false}, false},
      {false, {false, true}, true},  // its own test false, a linked one true: shown
      {true, {false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " with " << c.links.size() << " links");
    eng::GameObject& host = CreateObject("Checker");
    eng::GameObject& badge = CreateObject("Badge", &host);
    // The badge starts in the opposite state to the expected one, so a checker that does nothing
    // fails every row.
    badge.SetActive(!c.badge);
    FixedChecker& checker = host.AddComponent<FixedChecker>();
    checker.answer = c.own;
    checker.icon = &badge;
    for (bool answer : c.links) {
      FixedChecker& link = CreateObject("Link").AddComponent<FixedChecker>();
      link.answer = answer;
      checker.linkedIcons.emplace_back(&link);
    }
    Step();
    EXPECT_EQ(badge.activeSelf(), c.badge);
  }
}

TEST_F(HeroMenuTest, TheBaseTestStopsAtTheFirstLinkAndOnlyEverSwitchesItsObjectOn) {
  eng::GameObject& badge = CreateObject("Badge");
  badge.SetActive(false);
  eng::GameObject& extra = CreateObject("Linked");
  extra.SetActive(false);
  NewIconChecker& checker = CreateObject("Checker").AddComponent<NewIconChecker>();
  checker.icon = &badge;
  checker.linkedObject = &extra;
  std::vector<FixedChecker*> links;
  // Three links, of which the middle one will hold: one before it that must be asked and one after
  // it that must not.
  for (int i = 0; i < 3; ++i) {
    links.push_back(&CreateObject("Link").AddComponent<FixedChecker>());
    checker.linkedIcons.emplace_back(links.back());
  }
  Step();
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_FALSE(extra.activeSelf());

  links[1]->answer = true;
  // The Step above has already asked the links, so the counters go back to zero to measure the one
  // direct call that follows.
  for (FixedChecker* link : links) link->asked = 0;
  // Called directly, with no Step before the checks below, which shows that CheckActive itself
  // switches linkedObject on. The badge is checked only after the next Step.
  EXPECT_TRUE(checker.CheckActive());
  EXPECT_EQ(links[0]->asked, 1);
  EXPECT_EQ(links[1]->asked, 1);
  EXPECT_EQ(links[2]->asked, 0);  // the search stopped at the first that holds
  EXPECT_TRUE(extra.activeSelf());
  Step();
  EXPECT_TRUE(badge.activeSelf());

  links[1]->answer = false;
  Step();
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_TRUE(extra.activeSelf());  // never taken down by the checker
}

TEST_F(HeroMenuTest, BadgesLinkedInALoopAnswerWithoutAskingRoundForEver) {
  eng::GameObject& badgeA = CreateObject("BadgeA");
  eng::GameObject& badgeB = CreateObject("BadgeB");
  NewIconChecker& a = CreateObject("A").AddComponent<NewIconChecker>();
  NewIconChecker& b = CreateObject("B").AddComponent<NewIconChecker>();
  a.icon = &badgeA;
  b.icon = &badgeB;
  // The links form both kinds of loop: a and b point at each other, and a also points at itself.
  // Without a guard against re-entry, the first Step would recurse until the stack ran out.
  a.linkedIcons.emplace_back(&b);
  b.linkedIcons.emplace_back(&a);
  a.linkedIcons.emplace_back(&a);
  Step();
  EXPECT_FALSE(badgeA.activeSelf());
  EXPECT_FALSE(badgeB.activeSelf());
  FixedChecker& subject = CreateObject("Subject").AddComponent<FixedChecker>();
  subject.answer = true;
  // The subject is linked to b alone, so badge A can only light through b. The guard against loops
  // must not cut off this indirect path.
  b.linkedIcons.emplace_back(&subject);
  Step();
  EXPECT_TRUE(badgeA.activeSelf());
  EXPECT_TRUE(badgeB.activeSelf());
}

TEST_F(HeroMenuTest, TheExpBarIsFullAndSaysSoAtTheTopLevel) {
  // The level is the index into the table, so row 0 serves none of the levels tested. Level 2
  // reads 200, and 150 / 200 gives 0.75. Level 4 equals the table's size and is the first level
  // without a row.
  const std::vector<int> table = {0, 100, 200, 400};  // levels 1 to 3, then the top level 4
  struct Case {
    int exp, level;
    float fill;
    const char* text;
  };
  const Case cases[] =
      {
          {0, 1, 0.0f, "Level 1"},       {50, 1, 0.5f, "Level 1"},
          {150, 2, 0.75f, "Level 2"},    {399, 3, 399.0f / 400, "Level 3"},
          {0, 4, 1.0f, "Level 4 (MAX)"},  // no row past the table: full, not a read past its end
          {7, 9, 1.0f, "Level 9 (MAX)"},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(MenuUIManager::ExpFill(c.exp, c.level, table), c.fill);
    EXPECT_EQ(MenuUIManager::LevelText(c.level, table), c.text);
  }
  // Level 1 reads a requirement of 0 here. Dividing 10 by it would give infinity, so the bar has
  // to count as full instead.
  EXPECT_FLOAT_EQ(MenuUIManager::ExpFill(10, 1, {0, 0}), 1.0f);  // a row asking for nothing
}

TEST_F(HeroMenuTest, TheMenuClosesOnRealTimeWhilePausedAndHandsBackToTheShell) {
  MakeHero(true);
  eng::GameObject& rig = CreateObject("Rig");
  rig.SetActive(false);
  CameraController& camera = rig.AddComponent<CameraController>();
  eng::GameObject& menuCam = CreateObject("MenuCam");
  menuCam.SetActive(false);
  camera.menuCam = &menuCam;
  StateMachineController& machine = rig.AddComponent<StateMachineController>();
  machine.cameraController = &camera;
  // Completes the chain from hero through fsm and cameraController to menuCam, the object whose
  // switching the test watches. The rig holding these components stays inactive throughout.
  hero->fsm = &machine;

  MenuUIManager& header = menu->AddComponent<MenuUIManager>();
  shell->OpenMenu();
  Step();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(menuCam.activeSelf());
  EXPECT_TRUE(time->pause);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(MenuLogs(), 1);  // the menu's start is reported

  header.CloseMenu();
  header.CloseMenu();  // a second tap while closing changes nothing
  // The waits add up from the first tap: at 0.25 s the menu camera is still on, at 0.35 s it is
  // off with the menu still showing, and at 0.65 s the menu is gone. The game is paused all the
  // while, so a close counted in game time would never get there.
  StepSeconds(0.25f);
  EXPECT_TRUE(menuCam.activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(menuCam.activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  StepSeconds(0.3f);
  EXPECT_FALSE(menu->activeSelf());
  UntilAdAsked();
  EXPECT_FALSE(time->pause);
  EXPECT_TRUE(hud->activeSelf());
  // Comparing the whole list also proves that the second tap did not start a second close with its
  // own ad.
  EXPECT_EQ(ads.interstitials, std::vector<std::string>{"FA_CloseMenu"});
  EXPECT_EQ(MenuLogs(), 2);  // and its end, once
}

TEST_F(HeroMenuTest, ClosingWithARatingDueSkipsTheInterstitialAndPromptsASecondLater) {
  struct Case {
    bool pending;
    int rated;
    bool interstitial;
    bool prompted;
  };
  const Case cases[] = {
      {false, 0, true, false},
      {true, 0, false, true},
      {true, 1, true, false},  // rated already: the usual close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pending << c.rated);
    eng::Prefs::SetInt(world(), SceneUIManager::kShowedRateKey, c.rated);
    ads.interstitials.clear();
    controller->doneAdsInterval = true;  // each case starts outside any interstitial interval
    rateUs->SetActive(false);
    shell->OpenMenu();
    shell->SetShowRatePending(c.pending);
    // Closes through the shell directly. No MenuUIManager is attached in this test, so the
    // header's timed sequence plays no part and only the shell's choice between ad and rating is
    // measured.
    shell->CloseMenu();
    UntilAdAsked();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(time->pause);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(ads.interstitials.size(), c.interstitial ? 1u : 0u);
    StepSeconds(1.1f);
    EXPECT_EQ(rateUs->activeSelf(), c.prompted);
    shell->SetShowRatePending(false);
  }
}

TEST_F(HeroMenuTest, TheTenthTapOnTheHiddenSpotOpensTheOverlay) {
  MenuUIManager& header = menu->AddComponent<MenuUIManager>();
  for (int tap = 1; tap <= 9; ++tap) header.ClickCheat();
  EXPECT_FALSE(header.cheatOpened());
  header.ClickCheat();
  EXPECT_TRUE(header.cheatOpened());
  header.ClickCheat();
  EXPECT_TRUE(header.cheatOpened());
}

// Position 1 is the top of the list. The section is the first whose threshold lies above 1 -
// position: 0.71 gives 0.29, below 0.3, so section 0, while 0.7 lands on the threshold and already
// belongs to section 1.
TEST_F(HeroMenuTest, TheShopLightsTheSectionInViewAndJumpsToASection) {
  eng::GameObject& shopObject = CreateObject("ShopTab");
  eng::GameObject& listObject = CreateObject("List", &shopObject);
  listObject.AddComponent<eng::RectTransform>();
  eng::ScrollView& list = listObject.AddComponent<eng::ScrollView>();
  eng::GameObject& content = CreateObject("Content", &listObject);
  eng::RectTransform& contentRect = content.AddComponent<eng::RectTransform>();
  contentRect.SetSizeDelta({100, 3000});
  list.SetContent(&contentRect);
  ShopTab& shop = shopObject.AddComponent<ShopTab>();
  shop.contentBox = &list;
  shop.active = "tab on";
  shop.inactive = "tab off";
  // The last threshold is above 1, so even the very bottom, at distance 1.0, falls in section 2.
  shop.scrollThreshold = {0.3f, 0.6f, 1.01f};
  shop.scrollOffset = {1.0f, 0.55f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    eng::Image& tab =
        CreateObject("Tab" + std::to_string(i), &shopObject).AddComponent<eng::Image>();
    tab.SetSprite("unset");
    shop.tabs.emplace_back(&tab);
  }
  struct Case {
    float position;
    int section;
  };
  const Case cases[] = {{1.0f, 0}, {0.71f, 0}, {0.7f, 1}, {0.41f, 1}, {0.4f, 2}, {0.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(shop.SectionAt(c.position), c.section);
  }
  // These thresholds stay in force for the rest of the test. Position 0.05 is 0.95 from the top,
  // past the last one at 0.9.
  shop.scrollThreshold = {0.3f, 0.6f, 0.9f};
  EXPECT_EQ(shop.SectionAt(0.05f), -1);  // beyond every threshold: no section lights

  Step();
  for (int i = 0; i < 3; ++i) {
    shop.SetScroll(i);
    Step();
    EXPECT_NEAR(list.verticalNormalizedPosition(), shop.scrollOffset[i], 1e-4f) << i;
  }
  // Offset 0.55 is 0.45 from the top, between 0.3 and 0.6, so the second tab lights.
  shop.SetScroll(1);
  Step();
  EXPECT_EQ(shop.tabs[0]->sprite(), "tab off");
  EXPECT_EQ(shop.tabs[1]->sprite(), "tab on");
  EXPECT_EQ(shop.tabs[2]->sprite(), "tab off");
  shop.SetScroll(2);
  Step();  // the bottom is past the last threshold: the lit tab stays
  EXPECT_EQ(shop.tabs[1]->sprite(), "tab on");
  shop.SetScroll(7);
  shop.SetScroll(-1);  // no such section: nothing moves
  Step();
  EXPECT_EQ(shop.tabs[1]->sprite(), "tab on");
}

TEST_F(HeroMenuTest, AWorldSpaceViewHidesTheOverlayWhileItIsOn) {
  eng::GameObject& view = CreateObject("View");
  view.SetActive(false);
  // Added while the view is off, and the overlay is still on afterwards: attaching the component
  // hides nothing, only switching the view on does. Both switches act at once, without a Step.
  view.AddComponent<WorldSpaceUI>();
  EXPECT_TRUE(overlay->activeSelf());
  view.SetActive(true);
  EXPECT_FALSE(overlay->activeSelf());
  view.SetActive(false);
  EXPECT_TRUE(overlay->activeSelf());
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FixedChecker, "Test.FixedChecker", SF_BASES(game::NewIconChecker));
