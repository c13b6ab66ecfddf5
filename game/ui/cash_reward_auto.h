#pragma once
// Flying cash: a cash icon flies from where a reward was earned to the cash counter, and on
// arrival a plus-signed amount counts up beside the counter, then the whole thing hides. All on
// real time, so it runs while the game is paused.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class RewardFlight;

class CashRewardAuto : public eng::Component {
  SF_TYPE(CashRewardAuto)

  static constexpr int kCountStep = 3;
  static constexpr float kStepSeconds = 0.01f;
  static constexpr float kSettleSeconds = 0.05f;
  static constexpr float kHideSeconds = 0.2f;

  eng::Ref<eng::Text> moneyAmount;
  eng::Ref<RewardFlight> rewardCash;
  eng::Ref<eng::GameObject> cashReward;
  eng::Ref<eng::Transform> start;
  eng::Ref<eng::Transform> end;

  template <class V>
  void Fields(V& v) {
    v("moneyAmount", moneyAmount);
    v("rewardCash", rewardCash);
    v("cashReward", cashReward);
    v("start", start);
    v("end", end);
  }

  // Flies the icon from startPos to endPos, then counts up to value.
  void Show(const eng::Transform& startPos, const eng::Transform& endPos, float value);

  // "+ " and the amount as the count-up writes it.
  static std::string AmountText(float value);

  void OnDestroy() override;

 private:
  eng::Routine CountUp(float value);
  void Arrived();

  float value_ = 0;
  eng::EventToken arrival_{};
  eng::Ref<RewardFlight> listened_;
};

}  // namespace game
