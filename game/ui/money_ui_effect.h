#pragma once
// Where a cash reward is earned on a panel: it sends one flying cash from its own place to the
// counter and goes. The panel keeps the list of flying cash it started, to clear them when it
// closes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/text.h"

namespace game {

class CashRewardAuto;

class MoneyUIEffect : public eng::Component {
  SF_TYPE(MoneyUIEffect)

  eng::Ref<eng::Text> moneyAmount;
  eng::TemplateRef cashAnim;  // makes a CashRewardAuto
  float amount = 0;

  template <class V>
  void Fields(V& v) {
    v("moneyAmount", moneyAmount);
    v("cashAnim", cashAnim);
  }

  // Starts one flying cash toward destination, lists it, and removes the spawner.
  void SetMoney(int cash, eng::Transform& destination,
                std::vector<eng::Ref<CashRewardAuto>>& listcashReward);
};

}  // namespace game
