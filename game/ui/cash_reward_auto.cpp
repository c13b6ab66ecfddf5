/*
 * Show places the two end points, subscribes to the flight and plays it. Arrived ends that
 * subscription, reveals cashReward and starts CountUp, which finally deactivates this object. The
 * amount waits in value_ between the two.
 */
#include "game/ui/cash_reward_auto.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/text.h"
#include "game/ui/reward_flight.h"

namespace game {

std::string CashRewardAuto::AmountText(float value) {
  // The shortest text that reads back as the same number: 80 is "80", 80.5 is "80.5".
  char digits[32];
  // to_chars writes no terminating zero, so the string is built from the range up to written.ptr.
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return "+ " + std::string(digits, written.ptr);
}

void CashRewardAuto::Show(const eng::Transform& startPos, const eng::Transform& endPos,
                          float value) {
  // An infinite amount would keep CountUp looping forever, since its steps could never reach it.
  value_ = std::isfinite(value) ? value : 0;
  if (eng::Transform* a = start.Get()) a->SetPosition(startPos.position());
  if (eng::Transform* b = end.Get()) b->SetPosition(endPos.position());
  RewardFlight* flight = rewardCash.Get();
  if (!flight) {
    Arrived();  // nothing to fly: the count-up alone
    return;
  }
  // A second Show before the first arrival must drop the old callback, or one landing would start
  // two count-ups. The token is only good for the flight that issued it, hence listened_.
  if (RewardFlight* old = listened_.Get()) old->onComplete.Remove(arrival_);
  listened_ = flight;
  arrival_ = flight->onComplete.Add([this] { Arrived(); });
  flight->Play();
}

void CashRewardAuto::Arrived() {
  if (RewardFlight* flight = listened_.Get()) flight->onComplete.Remove(arrival_);
  listened_ = nullptr;
  if (eng::GameObject* shown = cashReward.Get()) shown->SetActive(true);
  if (gameObject().activeInHierarchy()) StartRoutine(CountUp(value_));
}

eng::Routine CashRewardAuto::CountUp(float value) {
  float shown = 0;
  while (shown < value) {
    // The last step is cut to the amount: 80 runs 3, 6, up to 78, then 80, in 27 steps.
    shown = std::min(shown + static_cast<float>(kCountStep), value);
    if (eng::Text* label = moneyAmount.Get()) label->SetText(AmountText(shown));
    co_await eng::RealSeconds{kStepSeconds};
  }
  co_await eng::RealSeconds{kSettleSeconds};
  // For 0 or less the loop never runs, so this is the first time the label is written.
  if (eng::Text* label = moneyAmount.Get()) label->SetText(AmountText(value));
  co_await eng::RealSeconds{kHideSeconds};
  gameObject().SetActive(false);
}

void CashRewardAuto::OnDestroy() {
  // The callback captures this, so it must not stay on a flight that outlives the component.
  if (RewardFlight* flight = listened_.Get()) flight->onComplete.Remove(arrival_);
}

}  // namespace game

SF_REGISTER(game::CashRewardAuto, "Game.CashRewardAuto", SF_BASES(eng::Component));
