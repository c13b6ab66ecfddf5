// The EXP bar's queue of gains, the top level, the booster and its countdown, and EXP tokens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/liveops/iaa_controller.h"
#include "game/ui/progress/boost_exp_panel.h"
#include "game/ui/progress/exp_bar.h"
#include "game/ui/progress/skitter_token.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {

// Counts how often the level-up effect is started again.
class LevelUpProbe : public eng::Component {
  SF_TYPE(LevelUpProbe)
  int enables = 0;
  // Counts changes from inactive to active, so an effect left on between two level-ups would be
  // counted once.
  void OnEnable() override { ++enables; }
};

namespace {

// Gives the user a short level table and builds bars whose level-up effect is a probe. AddExp
// changes the user at once, while a visible bar queues the gain and plays it over later frames; so
// the user is checked straight away and the bar after PlayOut.
class ExpBarTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The entry at index n is the cost of leaving level n, with index 0 as filler: three costs of
    // 100 lead from level 1 to 4.
    table.levelExp = {0, 100, 100, 100};  // the top level is 4
    user->levelExpConfig = &table;
  }

  ExpBar& Bar(bool alwaysShow) {
    eng::GameObject& o = CreateObject("ExpBar", canvas);
    // Inactive until its references are wired, since the bar starts working once it is enabled.
    o.SetActive(false);
    o.AddComponent<eng::CanvasGroup>();
    ExpBar& bar = o.AddComponent<ExpBar>();
    bar.alwaysShow = alwaysShow;
    bar.userData = user;
    bar.currentLevelText = &CreateObject("Now", &o).AddComponent<eng::Text>();
    bar.nextLevelText = &CreateObject("Next", &o).AddComponent<eng::Text>();
    bar.addExpText = &CreateObject("Gain", &o).AddComponent<eng::Text>();
    bar.progress = &CreateObject("Fill", &o).AddComponent<eng::Image>();
    eng::GameObject& effect = CreateObject("LevelUp", &o);
    probe = &effect.AddComponent<LevelUpProbe>();
    bar.linkedLevelUp = &effect;
    o.SetActive(true);
    Step();
    // Clears whatever opening the bar itself caused, so later counts are level-ups alone.
    probe->enables = 0;
    return bar;
  }

  // Steps until the bar is idle, noting each gain label as it appears.
  std::vector<std::string> PlayOut(ExpBar& bar) {
    std::vector<std::string> labels;
    // The first pass always steps a frame, even if the bar looks idle. The limit of 1800 frames
    // ends the loop if the bar never comes to rest.
    for (int i = 0; i < 60 * 30 && (bar.running || !bar.expQueue.empty() || i == 0); ++i) {
      Step();
      const std::string& shown = bar.addExpText->text();
      // A label is noted when it differs from the last one, so two equal gains in a row would be
      // listed once; the amounts played out in one test need to differ.
      if (bar.running && (labels.empty() || labels.back() != shown)) labels.push_back(shown);
    }
    return labels;
  }

  LevelExpConfig table;
  LevelUpProbe* probe = nullptr;
};

TEST_F(ExpBarTest, GainsPlayInTurnAndTwoLevelsFillTheBarTwiceBeforeTheRest) {
  ExpBar& bar = Bar(true);
  user->AddExp(30, true, false);
  user->AddExp(20, true, false);
  user->AddExp(210, true, false);  // 50 + 210 = 260: two levels up, 60 into level 3
  ASSERT_EQ(user->level(), 3);
  ASSERT_EQ(user->exp(), 60);
  EXPECT_EQ(PlayOut(bar), (std::vector<std::string>{"+30 EXP!", "+20 EXP!", "+210 EXP!"}));
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(bar.currentLevel, 3);
  EXPECT_EQ(bar.currentExp, 60);
  // 60 of the 100 that level 3 asks for.
  EXPECT_NEAR(bar.progress->fillAmount(), 0.6f, 1e-4f);
  EXPECT_EQ(bar.currentLevelText->text(), "3");
  EXPECT_EQ(bar.nextLevelText->text(), "4");
}

TEST_F(ExpBarTest, AtTheTopLevelTheBarIsFullAndSaysSo) {
  ExpBar& bar = Bar(true);
  user->AddExp(1000, true, false);
  ASSERT_EQ(user->level(), 4);
  PlayOut(bar);
  EXPECT_EQ(bar.currentLevel, 4);
  EXPECT_FLOAT_EQ(bar.progress->fillAmount(), 1);
  EXPECT_EQ(bar.nextLevelText->text(), ExpBar::kTopLevelLabel);
  user->AddExp(50, true, false);  // nothing more to gain up there
  Step(10);
  EXPECT_FALSE(bar.running);
  // Shown afresh at the top, as a menu bar is when it opens.
  bar.gameObject().SetActive(false);
  // No frame follows, so enabling the bar has to set the full fill by itself.
  bar.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(bar.progress->fillAmount(), 1);
}

TEST_F(ExpBarTest, AGainWhileHiddenDropsTheQueueAndJumpsWithoutAnimation) {
  ExpBar& bar = Bar(false);
  user->AddExp(30, true, false);
  // No frame has run since the 30 was added, so its animation has not played out when the bar is
  // hidden.
  bar.gameObject().SetActive(false);
  // The hidden bar still hears the gain and must be up to date when the call returns, without a
  // frame. 30 + 90 = 120 pays 100 for level 2 and leaves 20.
  user->AddExp(90, true, false);  // 120: level 2, 20 in
  EXPECT_TRUE(bar.expQueue.empty());
  EXPECT_FALSE(bar.running);
  EXPECT_EQ(bar.currentLevel, 2);
  EXPECT_EQ(bar.currentExp, 20);
  EXPECT_EQ(probe->enables, 0) << "the effect is under the hidden bar";
}

TEST_F(ExpBarTest, AHudBarShowsForAGainAndFadesWhenIdle) {
  ExpBar& bar = Bar(false);
  auto* group = bar.GetComponent<eng::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  user->AddExp(40, true, false);
  PlayOut(bar);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // Half a second past the idle time falls in the middle of the fade, hence the wide range for
  // alpha; one more second sees it finished.
  StepSeconds(ExpBar::kIdleSeconds + 0.5f);
  EXPECT_GT(group->alpha(), 0.2f);
  EXPECT_LT(group->alpha(), 0.8f);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ExpBarTest, TheDeveloperKeyAddsFiveHundredToNineHundredNinetyNineOnlyInDeveloperRuns) {
  // Costs this high keep a gain of up to 999 from raising the level, so the difference in exp is
  // the whole gain.
  table.levelExp = {0, 100000, 100000};
  Bar(true);
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer run" : "player's run");
    DeveloperRun::Set(world(), dev);
    const int exp = user->exp();
    // The key goes down through the poll hook in one frame and up in the next, which makes a
    // single press for each run.
    world().pollEvents = [](eng::World& w) { w.input().KeyDown(eng::Key::K); };
    Step();
    world().pollEvents = [](eng::World& w) { w.input().KeyUp(eng::Key::K); };
    Step();
    world().pollEvents = nullptr;
    const int gained = user->exp() - exp;
    if (dev) {
      EXPECT_GE(gained, ExpBar::kDevGainMin);
      EXPECT_LE(gained, ExpBar::kDevGainMax);
    } else {
      EXPECT_EQ(gained, 0);
    }
  }
}

TEST(BoosterCountdown, ShowsWholeMinutesAndSecondsLeft) {
  struct Case {
    float left;
    const char* shown;
  };
  // Fractions are cut, not rounded: 65.9 shows 01:05 and 599.99 shows 09:59. Negative and NaN
  // times show zero, and minutes are not turned into hours, so 6000 s is 100:00.
  const Case cases[] = {{65.9f, "01:05"},
                        {600, "10:00"},
                        {599.99f, "09:59"},
                        {0.4f, "00:00"},
                        {-3, "00:00"},
                        {6000, "100:00"},
                        {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoostExpPanel::Countdown(c.left), c.shown) << c.left;
  }
}

class BoosterTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Registered before the controller and the panel exist, so the fake is in place whenever they
    // look for the service.
    quarlo::IAdService::Register(world(), &ads);
    CreateObject("Ads").AddComponent<IAAController>();
    eng::GameObject& o = CreateObject("Booster", canvas);
    panel = &o.AddComponent<BoostExpPanel>();
    display = &CreateObject("Countdown", &o);
    panel->timer = &CreateObject("Timer", display).AddComponent<eng::Text>();
    Step();
  }
  FakeAds ads;
  BoostExpPanel* panel = nullptr;
  eng::GameObject* display = nullptr;
};

TEST_F(BoosterTest, AWatchedVideoBoostsForTenMinutesAndAgainRestartsThem) {
  EXPECT_FALSE(display->activeSelf());
  // With earns off the request is still made, but it must give no boost.
  ads.earns = false;
  panel->BoostExp();
  Step();
  EXPECT_FALSE(user->isBoostingExp);
  EXPECT_FALSE(display->activeSelf());
  ads.earns = true;
  panel->BoostExp();
  Step();
  EXPECT_EQ(ads.rewardedAt.back(), BoostExpPanel::kPlacement);
  EXPECT_TRUE(user->isBoostingExp);
  EXPECT_FLOAT_EQ(user->expMultiplier, 1.5f);
  EXPECT_TRUE(display->activeSelf());
  // Sets the time left to 100 s; the next frame takes a little off, and 99 whole seconds show as
  // 01:39.
  user->BoostEXP(1.5f, 100);  // as if 500 s had passed
  Step();
  EXPECT_EQ(panel->timer->text(), "01:39");
  panel->BoostExp();
  Step();
  // The ten minutes start over and are not added on: 600 s on top of the remaining time would have
  // shown 11:39.
  EXPECT_EQ(panel->timer->text(), "09:59");
}

class TokenTest : public UiFixture {
 protected:
  // A manager holding two tokens of 40 and 70 EXP, and a stray one outside its list.
  void Build() {
    eng::GameObject& root = CreateObject("Tokens");
    // Inactive while the list is filled, so the manager wakes with both tokens in it and can
    // number them by their place.
    root.SetActive(false);
    manager = &root.AddComponent<SkitterTokenManager>();
    for (int exp : {40, 70}) {
      eng::GameObject& t = CreateObject("Token", &root);
      SkitterTokenItem& item = t.AddComponent<SkitterTokenItem>();
      item.expAmount = exp;
      manager->tokens.push_back(&item);
    }
    eng::GameObject& stray = CreateObject("Stray", &root);
    stray.AddComponent<SkitterTokenItem>().expAmount = 5;
    root.SetActive(true);
    Step();
  }
  eng::Collider& Toucher(const std::string& tag) {
    eng::GameObject& o = CreateObject(tag);
    o.SetTag(tag);
    return o.AddComponent<eng::BoxCollider>();
  }
  SkitterTokenManager* manager = nullptr;
};

TEST_F(TokenTest, ATokenPaysThePlayerOnceAndStaysCollectedAcrossScenes) {
  Build();
  SkitterTokenItem* first = manager->tokens[0].Get();
  SkitterTokenItem* second = manager->tokens[1].Get();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(second->id, 1);
  first->OnTriggerEnter(Toucher("Untagged"));
  EXPECT_EQ(user->exp(), 0) << "only the player collects";
  eng::Collider& player = Toucher("Player");
  first->OnTriggerEnter(player);
  // Paid once: a second payment would make 80, not 40.
  first->OnTriggerEnter(player);  // a second touch in the same frame
  EXPECT_EQ(user->exp(), 40);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Token_0"), 1);
  Step();
  EXPECT_FALSE(manager->tokens[0]) << "collected tokens go";
  // The next scene's copy of the same token vanishes as it wakes; the other stays.
  Build();
  // The ids follow list order, so the new 40 token is number 0 again, finds Token_0 set and goes.
  // Token 1 was never touched and pays its 70, making 110.
  Step();
  EXPECT_FALSE(manager->tokens[0]);
  ASSERT_TRUE(manager->tokens[1]);
  manager->tokens[1]->OnTriggerEnter(player);
  EXPECT_EQ(user->exp(), 110);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::LevelUpProbe, "Test.LevelUpProbe", SF_BASES(eng::Component));
