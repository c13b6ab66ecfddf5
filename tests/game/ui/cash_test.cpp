// The cash counter, flying cash with its count-up, and the rewarded cash popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/liveops/iaa_controller.h"
#include "game/ui/cash_reward_auto.h"
#include "game/ui/money_box.h"
#include "game/ui/money_ui_effect.h"
#include "game/ui/popup_maney.h"
#include "game/ui/reward_flight.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Steps the cash widgets through their animations and checks what they show against the user's
// balance. Two anchors on the canvas give each flight its start and end. The flight tests step
// until the cash arrives and then until it hides, reading the label on the way, while the counter
// and popup tests change or read the balance in the user object.
class CashTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    from = &Anchor("From", {300, 500});
    to = &Anchor("To", {1700, 1020});
  }

  eng::Transform& Anchor(const std::string& name, eng::Vec2 at) {
    eng::GameObject& o = CreateObject(name, canvas);
    o.transform().SetPosition({at.x, at.y, 0});
    return o.transform();
  }

  eng::Transform* from = nullptr;
  eng::Transform* to = nullptr;
};

// What a flying cash showed, frame by frame, until it hid.
struct Flight {
  std::vector<std::string> counted;  // the label's texts during the count-up, in order
  bool shownBeforeArrival = false;
  bool landedOnEnd = false;
  float secondsToHide = 0;
};

// Follows each flight frame by frame until it hides, noting whether the reward showed too soon,
// where it landed and which texts the label went through. The paused case must give the same count
// as the running one.
TEST_F(CashTest, FlightLandsOnTheEndAnchorThenCountsUpInStepsOfThree) {
  struct Case {
    float value;
    bool paused;
    int steps;  // count-up steps before the settle
  };
  // For 80 the count shows 3 to 78, which is 26 steps, and then 80 itself, making 27. For 400 it
  // shows 133 multiples up to 399 and then 400, making 134.
  const Case cases[] = {{80, false, 27}, {400, false, 134}, {0, false, 0}, {80, true, 27}};
  SetFrameDelta(0.01f);  // one count step a frame
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.paused ? " paused" : ""));
    time->pause = c.paused;
    // One frame for the pause setting to reach the world's time scale, which the next line checks
    // before the flight starts.
    Step();
    ASSERT_EQ(eng::Time::timeScale(world()) == 0, c.paused);
    CashRewardAuto& cash = *Panel("FlyingCash").GetComponent<CashRewardAuto>();
    RewardFlight& flight = *cash.rewardCash;
    eng::Text& label = *cash.moneyAmount;
    cash.Show(*from, *to, c.value);
    Flight seen;
    float elapsed = 0;
    // The ten-second limit ends the loop if the cash never hides; the check on activeSelf below
    // then reports it.
    while (cash.gameObject().activeSelf() && elapsed < 10) {
      // Taken before the step, so the frame of arrival is the one where this is false and
      // arrived() is true, and the landing position is read just once.
      const bool arrivedBefore = flight.arrived();
      if (!arrivedBefore && cash.cashReward->activeSelf()) seen.shownBeforeArrival = true;
      Step();
      elapsed += 0.01f;
      if (!arrivedBefore && flight.arrived()) {
        const eng::Vec3 at = flight.transform().position();
        seen.landedOnEnd = at.x == to->position().x && at.y == to->position().y;
      }
      // Adds a text only when it differs from the last one, so the final amount counts once
      // however many frames it stays up.
      if (flight.arrived() && cash.gameObject().activeSelf() &&
          (seen.counted.empty() || seen.counted.back() != label.text())) {
        seen.counted.push_back(label.text());
      }
    }
    seen.secondsToHide = elapsed;
    EXPECT_FALSE(seen.shownBeforeArrival);
    EXPECT_TRUE(seen.landedOnEnd);
    EXPECT_FALSE(cash.gameObject().activeSelf()) << "never hid";
    if (c.steps == 0) {
      EXPECT_EQ(seen.counted, std::vector<std::string>{"+ 0"});
      continue;
    }
    // 3, 6, ... up to the last multiple of 3 below the value, then the value itself.
    ASSERT_EQ(seen.counted.size(), static_cast<std::size_t>(c.steps));
    EXPECT_EQ(seen.counted[0], "+ 3");
    // The last multiple before the settle: for 80 this is entry 25, and 3 * 26 gives "+ 78".
    EXPECT_EQ(seen.counted[static_cast<std::size_t>(c.steps - 2)],
              CashRewardAuto::AmountText(static_cast<float>(3 * (c.steps - 1))));
    EXPECT_EQ(seen.counted.back(), CashRewardAuto::AmountText(c.value));
  }
}

TEST_F(CashTest, AmountTextIsTheShortestNumber) {
  // Up to six significant digits without trailing zeros, so 80.5 keeps its fraction and a million
  // switches to exponent form.
  EXPECT_EQ(CashRewardAuto::AmountText(0), "+ 0");
  EXPECT_EQ(CashRewardAuto::AmountText(80), "+ 80");
  EXPECT_EQ(CashRewardAuto::AmountText(80.5f), "+ 80.5");
  EXPECT_EQ(CashRewardAuto::AmountText(1000000), "+ 1e+06");
}

TEST_F(CashTest, TheSpawnerSendsOneFlightToTheCounterAndGoes) {
  eng::GameObject& spawnerObject = Panel("MoneyEffect");
  spawnerObject.transform().SetPosition(from->position());
  MoneyUIEffect& spawner = *spawnerObject.GetComponent<MoneyUIEffect>();
  // The reference turns false once its object is destroyed, which is how the test sees that the
  // spawner has gone after one frame.
  const eng::Ref<MoneyUIEffect> spawnerRef(spawner);
  std::vector<eng::Ref<CashRewardAuto>> flights;
  spawner.SetMoney(80, *to, flights);
  Step();
  EXPECT_FALSE(spawnerRef);
  ASSERT_EQ(flights.size(), 1u);
  CashRewardAuto* cash = flights[0].Get();
  ASSERT_NE(cash, nullptr);
  // The flight hangs under the canvas and not under the spawner, so it outlives the spawner's
  // removal.
  EXPECT_EQ(cash->transform().parent(), &canvas->transform());
  ASSERT_TRUE(RunUntil([&] { return cash->rewardCash->arrived(); }));
  const eng::Vec3 landed = cash->rewardCash->transform().position();
  EXPECT_FLOAT_EQ(landed.x, to->position().x);
  EXPECT_FLOAT_EQ(landed.y, to->position().y);
  EXPECT_TRUE(RunUntil([&] { return !cash->gameObject().activeSelf(); }));
  EXPECT_EQ(cash->moneyAmount->text(), "+ 80");
}

TEST_F(CashTest, TheCounterShowsTheTotalAtOnceAndEveryChange) {
  // Paid in before the counter exists, so its first text has to come from the balance itself and
  // not from a change it was told about.
  user->AddCash(250);
  eng::GameObject& counterObject = Panel("MoneyBox");
  MoneyBox& counter = *counterObject.GetComponent<MoneyBox>();
  Step();
  EXPECT_EQ(counter.cashText->text(), "250");
  user->AddCash(30);
  // No frame is stepped after the change: the counter updates within the AddCash call.
  EXPECT_EQ(counter.cashText->text(), "280");
  user->ConsumeCash(80);
  EXPECT_EQ(counter.cashText->text(), "200");
  // A counter that is gone is no longer told.
  world().DestroyImmediate(counterObject);
  user->AddCash(1);
  EXPECT_EQ(user->cash(), 201);
}

TEST_F(CashTest, TheRewardedPopupPaysOnlyForAWatchedVideo) {
  FakeAds ads;
  CreateObject("Ads").AddComponent<IAAController>();
  eng::GameObject& preview = CreateObject("HeroPreview");
  eng::GameObject& popupObject = CreateObject("PopupManey", canvas);
  // Inactive while the component is added, so modelPreview is already set when the popup is first
  // enabled and hides the preview.
  popupObject.SetActive(false);
  PopupManey& popup = popupObject.AddComponent<PopupManey>();
  popup.modelPreview = &preview;
  popupObject.SetActive(true);
  EXPECT_FALSE(preview.activeSelf());

  popup.GetRewardMoney();  // no ad service: no video
  EXPECT_EQ(user->cash(), 0);
  quarlo::IAdService::Register(world(), &ads);
  ads.earns = false;
  popup.GetRewardMoney();
  EXPECT_EQ(user->cash(), 0);
  ads.earns = true;
  popup.GetRewardMoney();
  EXPECT_EQ(user->cash(), 1000);
  // Two entries for three calls: the first had no service to ask, and the unearned video was
  // requested but paid nothing.
  EXPECT_EQ(ads.rewardedAt, (std::vector<std::string>{"RW_EXP_BOOSTER", "RW_EXP_BOOSTER"}));

  popupObject.SetActive(false);
  EXPECT_TRUE(preview.activeSelf());
}

}  // namespace
}  // namespace game::test
