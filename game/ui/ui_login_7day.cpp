/*
 * Marks the claimed login days, pays today's reward and holds the game paused while the popup is
 * up. OnEnable pauses and, on the first showing, takes countLogin and isReady from LoginManager's
 * answers. Both claim paths end in ButtonClaim, which pays through PayDay while isReady is set.
 * PayCash adds the money to the save data before it starts the flying effect, so a missing widget
 * costs the animation and not the reward. DisablePopup lifts the pause and hides the popup.
 */
#include "game/ui/ui_login_7day.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/ui/cash_reward_auto.h"
#include "game/ui/daily_reward_box.h"
#include "game/ui/login_manager.h"
#include "game/ui/money_ui_effect.h"

namespace game {
namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

void SetPause(const eng::World& world, bool on) {
  if (TimeManager* time = TimeManager::instance(world)) time->pause = on;
}

// Uses the item once per count, so a doubled claim calls UseItem twice; with no item set it does
// nothing.
void UseTimes(eng::World& world, ItemBase* item, int times) {
  if (!item) return;
  for (int i = 0; i < times; ++i) item->UseItem(world);
}

}  // namespace

void UILogin7Day::Awake() { eng::InstanceSlotOf<UILogin7Day>(world()).KeepFirst(*this); }

void UILogin7Day::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void UILogin7Day::OnEnable() {
  SetPause(world(), true);
  if (!lookSet_) SetUpLook();
}

DailyRewardBox* UILogin7Day::Box(int day) const {
  // Days count from 1 and boxes from 0, so day 7 is entry 6. Day 0 or a day past the list gives
  // null, which the callers skip.
  if (day < 1 || static_cast<std::size_t>(day) > dailyRewardBoxes.size()) return nullptr;
  return dailyRewardBoxes[static_cast<std::size_t>(day - 1)].Get();
}

void UILogin7Day::SetUpLook() {
  lookSet_ = true;
  countLogin = LoginManager::GetCountDayLogin(world());
  // Days before today read as claimed: a count of 3 marks boxes 1 and 2.
  for (int day = 1; day < countLogin; ++day) {
    if (DailyRewardBox* box = Box(day)) box->Claimed();
  }
  // A count of 0 would have no box, so the first day stands in as today, both for the look and for
  // the payment.
  if (countLogin == 0) countLogin = 1;
  for (const auto& ref : dailyRewardBoxes) {
    if (DailyRewardBox* box = ref.Get()) box->DeSelect();
  }
  if (DailyRewardBox* today = Box(countLogin)) today->Select();
  if (LoginManager::CheckClaimedLogin(world())) {
    if (DailyRewardBox* today = Box(countLogin)) today->Claimed();
    ShowClaimed();
  } else {
    // ButtonClaim does nothing until this is set.
    isReady = true;
  }
}

void UILogin7Day::ShowClaimed() {
  Show(btnActiveClaim, false);
  Show(btnActiveClaimX2, false);
  Show(textClaimed, true);
  isReady = false;
}

void UILogin7Day::PayDay(int day, int mul) {
  UserData* user = SceneUserData(world());
  // Amounts are the day's base times mul: day 3 claimed with 2 pays 200 * 2 = 400 cash.
  switch (day) {
    case 1:
      PayCash(day, SaturatingMul(100, mul));
      break;
    case 3:
      PayCash(day, SaturatingMul(200, mul));
      break;
    case 5:
      PayCash(day, SaturatingMul(300, mul));
      break;
    case 2:
      if (user) user->AddTechPart(SaturatingMul(20, mul));
      break;
    case 4:
      UseTimes(world(), itemDay4, mul);
      break;
    case 6:
      if (user) user->AddExp(SaturatingMul(10000, mul), true, true);
      break;
    case 7:
      UseTimes(world(), itemDay7, mul);
      break;
    default:
      break;  // past the seventh day there is nothing to pay
  }
}

void UILogin7Day::PayCash(int day, int cash) {
  UserData* user = SceneUserData(world());
  if (!user || !user->AddCash(cash)) return;
  DailyRewardBox* box = Box(day);
  eng::Transform* layer = flyingCash.Get();
  eng::Transform* counter = moneyBox.Get();
  if (!box || !layer || !counter || !moneyEffect) return;
  eng::GameObject* made = eng::Templates::Instantiate(
      world(), moneyEffect, box->transform().position(), eng::Quat::identity, layer);
  MoneyUIEffect* spawner = made ? made->GetComponent<MoneyUIEffect>() : nullptr;
  // A template without the spawner component leaves an object nobody would use, so it is
  // destroyed; the cash has been added by then.
  if (!spawner) {
    eng::Log::Error("'" + gameObject().name() + "' UILogin7Day: moneyEffect '" +
                    moneyEffect.name() + "' makes no Game.MoneyUIEffect");
    if (made) world().Destroy(*made);
    return;
  }
  spawner->transform().SetPosition(box->transform().position());
  // The list is kept from one payment to the next, so entries whose object is gone are dropped
  // before it is handed on.
  std::erase_if(listcashReward, [](const eng::Ref<CashRewardAuto>& c) { return !c; });
  spawner->SetMoney(cash, *counter, listcashReward);
}

void UILogin7Day::ButtonClaim(int mul) {
  if (!isReady) return;
  // Cleared before paying: a reward that calls back into the popup finds the claim taken.
  isReady = false;
  PayDay(countLogin, mul);
  ShowClaimed();
  if (DailyRewardBox* today = Box(countLogin)) today->Claimed();
  eng::Prefs::SetInt(world(), LoginManager::kClaimedKey, 1);
}

void UILogin7Day::ButtonClaimX2Ads() {
  // The popup may be gone when the video ends: the callback then finds null and pays nothing.
  const eng::Ref<UILogin7Day> self(this);
  ShowRewardedVideo(world(), "ClaimX2 Day " + std::to_string(countLogin), [self] {
    UILogin7Day* popup = self.Get();
    if (!popup) return;
    popup->ButtonClaim(2);
    // ButtonClaim leaves the popup open, so this path closes it after half a second, even when the
    // claim was already taken and nothing was paid.
    popup->Invoke("DisablePopup", kCloseAfterDoubleSeconds);
  });
}

void UILogin7Day::DisablePopup() {
  SetPause(world(), false);
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::UILogin7Day, "Game.UILogin7Day", SF_BASES(eng::Component));
SF_OPERATIONS(game::UILogin7Day, eng::Component,
              eng::op("ButtonClaim", &game::UILogin7Day::ButtonClaim),
              eng::op("ButtonClaimX2Ads", &game::UILogin7Day::ButtonClaimX2Ads),
              eng::op("DisablePopup", &game::UILogin7Day::DisablePopup))
