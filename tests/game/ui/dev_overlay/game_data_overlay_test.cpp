// The developer overlay: the amounts its revenue field takes, what a press adds to the player's
// real revenue records, the hero menu's ten taps opening it only in a developer run, its buttons,
// and the single overlay across scene loads.
#include "game/ui/dev_overlay/game_data_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/button.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/liveops/iaa_controller.h"
#include "sdk/core/console/canvas_sdk_debugger.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

using Amount = GameDataOverlay::Amount;

TEST(GameDataOverlayInput, TakesOnlyFiniteAmountsFromZeroToTheCap) {
  struct Case {
    const char* text;
    Amount result;
    double amount;  // when accepted
  };
  // The rows also fix which reason wins. "-infinity" is NotFinite and not Negative, so finiteness
  // is judged before the sign. "1e308" still fits a double and is merely over the cap, while
  // "1e400" overflows and counts as not finite. A leading plus is refused here, though the
  // console's whole numbers take one.
  const Case cases[] = {
      {"0.05", Amount::Accepted, 0.05},  {"0", Amount::Accepted, 0},
      {"-0", Amount::Accepted, 0},       {"  2.5 ", Amount::Accepted, 2.5},
      {"10", Amount::Accepted, 10},  // the cap itself
      {"1e-3", Amount::Accepted, 0.001}, {"10.000001", Amount::OverCap, 0},
      {"1e308", Amount::OverCap, 0},     {"1e400", Amount::NotFinite, 0},
      {"inf", Amount::NotFinite, 0},     {"-infinity", Amount::NotFinite, 0},
      {"nan", Amount::NotFinite, 0},     {"NaN", Amount::NotFinite, 0},
      {"-0.01", Amount::Negative, 0},    {"-5", Amount::Negative, 0},
      {"", Amount::NotANumber, 0},       {"   ", Amount::NotANumber, 0},
      {"lots", Amount::NotANumber, 0},   {"0.05usd", Amount::NotANumber, 0},
      {"1,5", Amount::NotANumber, 0},    {"+1", Amount::NotANumber, 0},
      {"0x10", Amount::NotANumber, 0},   {"1 2", Amount::NotANumber, 0},
  };
  for (const Case& c : cases) {
    // Lies outside the accepted range, so a refused text that wrote to the output would show.
    double amount = -1;
    EXPECT_EQ(GameDataOverlay::ReadAmount(c.text, 10, amount), c.result) << '"' << c.text << '"';
    if (c.result == Amount::Accepted) {
      EXPECT_EQ(amount, c.amount) << c.text;
      // "-0" is accepted but must come out as plain zero, and only the sign bit tells the two
      // apart, since -0.0 == 0.0.
      EXPECT_FALSE(std::signbit(amount)) << c.text;
    } else {
      EXPECT_EQ(amount, -1) << "left alone: " << c.text;
    }
  }
}

TEST(GameDataOverlayLayout, TheReferenceLayoutIsCentredAndLetterBoxed) {
  struct Case {
    float width, height, scale, x, y;
  };
  // The scale is the smaller of width / 1920 and height / 1080, and the offset is half of what is
  // left over. For 1280x1024 that is min(0.667, 0.948) = 0.667, so the picture is 720 high and
  // (1024 - 720) / 2 = 152 stays free above and below. For 2560x1080 the scale is 1 and (2560 -
  // 1920) / 2 = 320 stays free at each side. A window of size zero gives zeros, not a division
  // result.
  const Case cases[] = {
      {1920, 1080, 1, 0, 0},
      {1280, 720, 2.0f / 3, 0, 0},
      {1280, 1024, 2.0f / 3, 0, 152},  // taller screen: bars above and below
      {2560, 1080, 1, 320, 0},         // wider screen: bars at the sides
      {0, 0, 0, 0, 0},                 // minimised window
  };
  for (const Case& c : cases) {
    const GameDataOverlay::Fit fit = GameDataOverlay::FitScreen(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offset.x, c.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offset.y, c.y) << c.width << "x" << c.height;
  }
}

// Adds one overlay to an object of its own. Tests open it through the static calls or the hero
// menu, and read revenue back from the prefs and the service journal.
class GameDataOverlayTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    overlay = &CreateObject("GameDataOverlay").AddComponent<GameDataOverlay>();
  }

  void TapHiddenSpot(eng::GameObject& menu, int taps) {
    for (int i = 0; i < taps; ++i) {
      // A failed ASSERT leaves only this helper, not the test that called it. The frame after each
      // press lets the menu handle the taps one by one.
      ASSERT_TRUE(Child(menu, "Header/Secret").GetComponent<eng::Button>()->Press());
      Step();
    }
  }

  // Counts over the whole journal, so the result is a running total and not the events of the last
  // press.
  int ThresholdEvents() {
    int n = 0;
    for (const std::string& line : platform::ServiceHub::Of(world()).journal().lines()) {
      // The quotes belong to the search text, so a longer event name that merely contains this one
      // is not counted.
      n += line.find("\"ad_revenue_with_threshold\"") != std::string::npos ? 1 : 0;
    }
    return n;
  }

  GameDataOverlay* overlay = nullptr;
};

TEST_F(GameDataOverlayTest, TenTapsOnTheHeaderOpenItOnlyInADeveloperRun) {
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer run" : "player's run");
    DeveloperRun::Set(world(), dev);
    overlay->Close();
    // Each pass builds its own menu and destroys it at the end: the nine taps of the second pass
    // must not add to the eleven of the first.
    eng::GameObject& menu = Panel("HeroMenu");
    menu.SetActive(true);
    Step();
    TapHiddenSpot(menu, 9);
    EXPECT_FALSE(GameDataOverlay::IsVisible(world())) << "nine taps";
    TapHiddenSpot(menu, 1);
    EXPECT_EQ(GameDataOverlay::IsVisible(world()), dev) << "the tenth tap";
    overlay->Close();
    // Closing the overlay does not start the tap count again, so this eleventh tap is enough to
    // open it.
    TapHiddenSpot(menu, 1);
    EXPECT_EQ(GameDataOverlay::IsVisible(world()), dev) << "and every later one";
    world().DestroyImmediate(menu);
  }
}

TEST_F(GameDataOverlayTest, AddingRevenueFeedsTheAdControllerOnlyForAcceptedAmounts) {
  DeveloperRun::Set(world(), true);
  CreateObject("Ads").AddComponent<IAAController>();
  Step();
  // With a threshold of 0.01, a single 0.05 is past it at once, while 0.005 needs two presses.
  eng::Prefs::SetFloat(world(), IAAController::kThresholdKey, 0.01f);
  struct Case {
    const char* text;
    float totalAfter;
    int thresholdEvents;
  };
  // Totals and event counts run on from row to row. The first 0.005 fires nothing, so the 0.05
  // reported before must no longer be pending. The second makes 0.005 + 0.005 = 0.01, and reaching
  // the threshold exactly is enough. The total keeps it all: 0.05 + 0.005 + 0.005 = 0.06.
  const Case cases[] = {
      {"0.05", 0.05f, 1},  // past the threshold at once
      {"word", 0.05f, 1},  {"nan", 0.05f, 1},    {"inf", 0.05f, 1},
      {"-1", 0.05f, 1},    {"11", 0.05f, 1},      // over the cap of 10
      {"", 0.05f, 1},      {"0.005", 0.055f, 1},  // under the threshold: kept for later
      {"0.005", 0.06f, 2},
  };
  for (const Case& c : cases) {
    overlay->AddRevene = c.text;
    overlay->AddRevenue();
    EXPECT_NEAR(eng::Prefs::GetFloat(world(), "Total_Revenue", 0), c.totalAfter, 1e-6) << c.text;
    EXPECT_EQ(ThresholdEvents(), c.thresholdEvents) << c.text;
  }
}

TEST_F(GameDataOverlayTest, TheCapIsTheObjectsSettingAndANegativeCapTakesOnlyZero) {
  CreateObject("Ads").AddComponent<IAAController>();
  Step();
  // 50 is over the cap of 10 that the test above works with, so accepting it shows that the
  // object's own setting is used.
  overlay->maxRevenue = 100;
  overlay->AddRevene = "50";
  EXPECT_EQ(overlay->AddRevenue(), Amount::Accepted);
  // A negative cap acts as 0: 0.01 is over it and 0 is not.
  overlay->maxRevenue = -5;
  overlay->AddRevene = "0.01";
  EXPECT_EQ(overlay->AddRevenue(), Amount::OverCap);
  overlay->AddRevene = "0";
  EXPECT_EQ(overlay->AddRevenue(), Amount::Accepted);
  EXPECT_NEAR(eng::Prefs::GetFloat(world(), "Total_Revenue", 0), 50, 1e-4);
  bool warned = false;
  for (const eng::LogLine& line : log().Lines()) {
    // The message names the cap in force, so it reads 0.00 and not -5.00.
    warned = warned || line.text ==
                           "Game Data Overlay: revenue must be a finite amount from 0 to "
                           "0.00 USD; nothing added";
  }
  EXPECT_TRUE(warned) << "a refused amount says why";
}

TEST_F(GameDataOverlayTest, TheConsoleButtonHidesThePanelAndOpensTheConsole) {
  DeveloperRun::Set(world(), true);
  ASSERT_TRUE(GameDataOverlay::Open(world()));
  overlay->ShowSdkDebugger();
  Step();
  EXPECT_FALSE(GameDataOverlay::IsVisible(world()));
  EXPECT_TRUE(quarlo::CanvasSdkDebugger::IsShown(world()));
  // Opened again so that Close has something to hide; ShowSdkDebugger has already hidden the panel
  // once.
  ASSERT_TRUE(GameDataOverlay::Open(world()));
  overlay->Close();
  EXPECT_FALSE(GameDataOverlay::IsVisible(world()));
}

TEST_F(GameDataOverlayTest, ItStartsHiddenSurvivesSceneLoadsAndASecondOneRemovesItself) {
  DeveloperRun::Set(world(), true);
  EXPECT_FALSE(GameDataOverlay::IsVisible(world()));
  EXPECT_EQ(&overlay->gameObject().scene(), &world().persistentScene()) << "kept across loads";
  eng::GameObject& second = CreateObject("SecondOverlay");
  // Held through a Ref because the object is about to be destroyed. Get then gives null, where the
  // plain reference would dangle.
  const eng::Ref<eng::GameObject> secondRef(&second);
  second.AddComponent<GameDataOverlay>();
  Step();
  // The overlay that came first stays the instance, so pointers taken to it earlier remain good.
  EXPECT_EQ(GameDataOverlay::instance(world()), overlay);
  EXPECT_FALSE(secondRef.Get()) << "the later copy is gone";
}

}  // namespace
}  // namespace game::test
