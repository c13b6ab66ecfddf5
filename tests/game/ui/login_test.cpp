// The seven-day login across days and months, its claims, and the popup's guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/foundation/items/item_base.h"
#include "game/liveops/iaa_controller.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/daily_reward_box.h"
#include "game/ui/login_manager.h"
#include "game/ui/ui_login_7day.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

// Counts its uses, for the item days.
class CountingItem : public ItemBase {
  SF_TYPE(CountingItem)
 public:
  int used = 0;
  bool UseItem(eng::World&) override {
    ++used;
    return true;
  }
};

class LoginTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Prefs::SetInt(world(), PlayerSpawner::kFirstTimeKey, 1);
  }

  // A start of the game scene at that local time: a fresh login manager and popup.
  void StartScene(const std::string& at) {
    if (popup) world().DestroyImmediate(*popup);
    if (managerObject) world().DestroyImmediate(*managerObject);
    SetLocalTime(at);
    time->pause = false;  // a new scene's time manager starts unpaused
    popup = &Panel("LoginPopup");
    ui = popup->GetComponent<UILogin7Day>();
    ui->itemDay4 = &day4;
    ui->itemDay7 = &day7;
    managerObject = &CreateObject("LoginManager");
    manager = &managerObject->AddComponent<LoginManager>();
    manager->PopupLogin = popup;
    Step();
  }

  void Press(const std::string& path) {
    ASSERT_TRUE(Child(*popup, path).GetComponent<eng::Button>()->Press()) << path;
    Step();
  }

  bool Shown(const std::string& path) { return Child(*popup, path).activeInHierarchy(); }

  eng::GameObject* popup = nullptr;
  eng::GameObject* managerObject = nullptr;
  UILogin7Day* ui = nullptr;
  LoginManager* manager = nullptr;
  CountingItem day4;
  CountingItem day7;
};

TEST_F(LoginTest, CalendarAcrossDaysMonthsAndAnUnclaimedDay) {
  struct Case {
    const char* at;
    bool popup;           // shown at the start
    int dayShown;         // the day the popup offers (when shown)
    bool claim;           // the player claims
    int cash, techParts;  // balances afterwards
  };
  const Case cases[] = {
      {"2026-12-27T10:00:00", true, 1, true, 100, 0},    // first check ever: day 1
      {"2026-12-27T23:59:00", false, 0, false, 100, 0},  // claimed today: nothing due
      {"2026-12-28T00:01:00", true, 1, true, 200, 0},    // count 1 still shows and pays day 1
      {"2026-12-29T09:00:00", true, 2, false, 200, 0},   // not claimed ...
      {"2026-12-31T09:00:00", true, 2, true, 200, 20},   // ... so day 2 is offered again
      {"2027-01-31T09:00:00", true, 3, true, 400, 20},   // same day of another month: new day
      {"2027-01-31T21:00:00", false, 0, false, 400, 20},
      {"2028-01-31T09:00:00", true, 4, false, 400, 20},  // and of another year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    StartScene(c.at);
    ASSERT_EQ(popup->activeSelf(), c.popup);
    if (c.popup) {
      EXPECT_EQ(ui->countLogin, c.dayShown);
      EXPECT_TRUE(ui->isReady);
      EXPECT_TRUE(time->pause);
      EXPECT_TRUE(Shown("Panel/Claim"));
      EXPECT_TRUE(Child(*popup, "Panel/Day" + std::to_string(c.dayShown) + "/Today").activeSelf());
      for (int day = 1; day < c.dayShown; ++day) {
        EXPECT_TRUE(Child(*popup, "Panel/Day" + std::to_string(day) + "/ClaimedText").activeSelf())
            << day;
      }
    }
    if (c.claim) {
      Press("Panel/Claim");
      EXPECT_FALSE(Shown("Panel/Claim"));
      EXPECT_TRUE(Shown("Panel/Claimed"));
      EXPECT_EQ(Prefs::GetInt(world(), LoginManager::kClaimedKey, 0), 1);
      Press("Panel/Close");
      EXPECT_FALSE(popup->activeSelf());
      EXPECT_FALSE(time->pause);
    }
    EXPECT_EQ(user->cash(), c.cash);
    EXPECT_EQ(user->techPart(), c.techParts);
  }
}

TEST_F(LoginTest, AnUnreadableStoredDateCountsAsANewDay) {
  struct Case {
    const char* stored;
    int claimed;
    int countAfter;
    bool sameDayPopupAfterClaim;
  };
  const Case cases[] = {
      {"31.12.2026", 1, 3, false},                   // another form: the claimed day is over
      {"", 1, 3, false},                             // emptied
      {"12/27/2026 10:00:00 PM junk", 0, 2, false},  // unclaimed: today begins the day anew
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetInt(world(), LoginManager::kCountKey, 2);
    Prefs::SetInt(world(), LoginManager::kClaimedKey, c.claimed);
    Prefs::SetString(world(), LoginManager::kLastDayKey, c.stored);
    StartScene("2026-12-27T10:00:00");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(LoginManager::GetCountDayLogin(world()), c.countAfter);
    Press("Panel/Claim");
    // The day now begins at a readable date: a second start today finds it claimed.
    StartScene("2026-12-27T11:00:00");
    EXPECT_EQ(popup->activeSelf(), c.sameDayPopupAfterClaim);
    EXPECT_EQ(LoginManager::GetCountDayLogin(world()), c.countAfter);
  }
}

TEST_F(LoginTest, TheRunEndsAfterTheSeventhDayAndAPauseHoldsTheCheck) {
  Prefs::SetInt(world(), LoginManager::kCountKey, 7);
  Prefs::SetInt(world(), LoginManager::kClaimedKey, 1);
  Prefs::SetString(world(), LoginManager::kLastDayKey, "12/1/2026 10:00:00 AM");
  StartScene("2026-12-27T10:00:00");
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(LoginManager::GetCountDayLogin(world()), 7);  // the check never ran

  Prefs::SetInt(world(), LoginManager::kCountKey, 3);
  time->pause = true;
  manager->CheckLogin7Day();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(LoginManager::GetCountDayLogin(world()), 3);
  time->pause = false;
  manager->CheckLogin7Day();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(LoginManager::GetCountDayLogin(world()), 4);
}

TEST_F(LoginTest, AClaimPaysOnceAndTheDoubleClaimOnlyWhenTheVideoIsEarned) {
  FakeAds ads;
  CreateObject("Ads").AddComponent<IAAController>();
  struct Case {
    int count;
    bool hasAds;
    bool earns;
    int cash, techParts, day4Uses, day7Uses, exp;
  };
  const Case cases[] = {
      {0, false, false, 100, 0, 0, 0, 0},  // no ad service: no video, the plain claim stays
      {3, true, false, 200, 0, 0, 0, 0},   // a video not earned changes nothing
      {3, true, true, 400, 0, 0, 0, 0},   {2, true, true, 0, 40, 0, 0, 0},
      {4, true, true, 0, 0, 2, 0, 0},     {6, true, true, 0, 0, 0, 0, 20000},
      {7, true, true, 0, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    quarlo::ServiceLocator::ResetStatics(world());
    if (c.hasAds) quarlo::IAdService::Register(world(), &ads);
    ads.earns = c.earns;
    ads.rewardedAt.clear();
    Prefs::DeleteAll(world());
    Prefs::SetInt(world(), PlayerSpawner::kFirstTimeKey, 1);
    if (c.count == 7) {
      // Day 7 comes only from day 6 claimed on an earlier date: a stored 7 is past the run.
      Prefs::SetInt(world(), LoginManager::kCountKey, 6);
      Prefs::SetInt(world(), LoginManager::kClaimedKey, 1);
      Prefs::SetString(world(), LoginManager::kLastDayKey, "12/26/2026 9:00:00 AM");
    } else {
      Prefs::SetInt(world(), LoginManager::kCountKey, c.count);
      Prefs::SetString(world(), LoginManager::kLastDayKey, "12/27/2026 9:00:00 AM");
    }
    user->LoadData();
    day4.used = day7.used = 0;
    std::vector<int> expGains;
    user->expUpdate.Add([&](int, int, int amount) { expGains.push_back(amount); });
    StartScene("2026-12-27T10:00:00");
    const int day = c.count == 0 ? 1 : c.count;
    ASSERT_EQ(ui->countLogin, day);

    Press("Panel/ClaimX2");
    if (c.hasAds) {
      ASSERT_EQ(ads.rewardedAt.size(), 1u);
      EXPECT_EQ(ads.rewardedAt[0], "ClaimX2 Day " + std::to_string(day));
    }
    if (!c.earns) {
      EXPECT_TRUE(ui->isReady);
      EXPECT_TRUE(Shown("Panel/Claim"));
      Press("Panel/Claim");
    }
    EXPECT_FALSE(ui->isReady);
    // A second press of either button pays nothing more.
    ui->ButtonClaim(1);
    ui->ButtonClaimX2Ads();
    EXPECT_EQ(user->cash(), c.cash);
    EXPECT_EQ(user->techPart(), c.techParts);
    EXPECT_EQ(day4.used, c.day4Uses);
    EXPECT_EQ(day7.used, c.day7Uses);
    if (c.exp > 0) {
      ASSERT_EQ(expGains.size(), 1u);
      EXPECT_EQ(expGains[0], c.exp);
    }
    user->expUpdate.Clear();
  }
}

TEST_F(LoginTest, APopupShownAgainInOneSceneKeepsItsFirstLook) {
  StartScene("2026-12-27T10:00:00");
  Press("Panel/Claim");
  Press("Panel/Close");
  // Midnight passes during play; the popup shown again still shows the claimed day.
  SetLocalTime("2026-12-28T00:30:00");
  manager->CheckLogin7Day();
  ASSERT_TRUE(popup->activeSelf());
  EXPECT_FALSE(ui->isReady);
  EXPECT_FALSE(Shown("Panel/Claim"));
  const int cash = user->cash();
  ui->ButtonClaim(1);
  EXPECT_EQ(user->cash(), cash);
  // The next start offers the new day.
  StartScene("2026-12-28T00:40:00");
  EXPECT_TRUE(ui->isReady);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::CountingItem, "Test.CountingItem", SF_BASES(game::ItemBase));
