/*
 * Turns a cash amount into one flying CashRewardAuto, records it in the caller's list and then
 * destroys its own object, whether or not that worked.
 */
#include "game/ui/money_ui_effect.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/ui/cash_reward_auto.h"

namespace game {

void MoneyUIEffect::SetMoney(int cash, eng::Transform& destination,
                             std::vector<eng::Ref<CashRewardAuto>>& listcashReward) {
  amount = static_cast<float>(cash);
  // Made under the spawner's parent, not under the spawner, which is destroyed at the end of this
  // call.
  eng::GameObject* made = eng::Templates::Instantiate(world(), cashAnim, transform().position(),
                                                      eng::Quat::identity, transform().parent());
  CashRewardAuto* flying = made ? made->GetComponent<CashRewardAuto>() : nullptr;
  if (!flying) {
    eng::Log::Error("'" + gameObject().name() + "' MoneyUIEffect: cashAnim '" + cashAnim.name() +
                    "' makes no Game.CashRewardAuto");
    // An object without the component never enters the list, so nobody else would remove it.
    if (made) world().Destroy(*made);
  } else {
    listcashReward.emplace_back(flying);
    flying->Show(transform(), destination, amount);
  }
  world().Destroy(gameObject());
}

}  // namespace game

SF_REGISTER(game::MoneyUIEffect, "Game.MoneyUIEffect", SF_BASES(eng::Component));
