/*
 * Schedules cash payouts in real time, each with a show of flying cash before the money is paid.
 * Start adds a record and runs a routine for it; the routine and PayUnpaid both pay through Pay,
 * whose paid flag lets a record pay out only once. Closing a panel settles whatever is still
 * waiting.
 */
#include "game/ui/panels/cash_payouts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/cash_reward_auto.h"
#include "game/ui/money_ui_effect.h"

namespace game {

void CashPayouts::Start(eng::Component& owner, int amount, const Timing& timing,
                        const Flight& flight, eng::Ref<eng::Transform> start) {
  records_.push_back({amount, false, {}});
  // The routine gets an index, not a reference, because a later push_back may move the records.
  const std::size_t index = records_.size() - 1;
  const eng::RoutineHandle handle = owner.StartRoutine(Run(index, timing, flight, start));
  // The routine may have finished inside the call; the record is still the one just added.
  records_[index].routine = handle;
}

// Timing and flight are taken by value, since the routine outlives the call that started it. With
// firstDelay 1, spawnDelay 0.2 and 3 effects, cash is sent at about 1.0, 1.2 and 1.4 s, and the
// payment follows kPayAfterFlight after 1.6 s.
eng::Routine CashPayouts::Run(std::size_t index, Timing timing, Flight flight,
                              eng::Ref<eng::Transform> start) {
  co_await eng::RealSeconds{timing.firstDelay};
  for (int k = 0; k < timing.effects; ++k) {
    if (eng::Transform* from = start.Get(); from && index < records_.size())
      SendFlyingCash(records_[index].amount, flight, *from);
    co_await eng::RealSeconds{timing.spawnDelay};
  }
  co_await eng::RealSeconds{kPayAfterFlight};
  if (index < records_.size()) Pay(records_[index]);
}

void CashPayouts::Pay(Record& record) {
  if (record.paid) return;
  // Marked before the callback, so a nested call for this record cannot pay it twice.
  record.paid = true;
  if (pay_) pay_(record.amount);
}

int CashPayouts::PayUnpaid(eng::Component& owner) {
  int sum = 0;
  for (Record& record : records_) {
    if (record.paid) continue;
    // Stops the remaining flying cash of this record as well as its delayed payment. With 100 paid
    // and 50 and 30 waiting, the sum returned is 80.
    owner.StopRoutine(record.routine);
    Pay(record);
    sum += record.amount;
  }
  return sum;
}

void CashPayouts::CloseRewardPanel(eng::Component& panel,
                                   std::vector<eng::Ref<CashRewardAuto>>& flying,
                                   const std::function<void()>& handBack) {
  if (UserData* user = SceneUserData(panel.world())) user->AddEnergy(1);
  // Paying comes before handBack, and it stops the waiting routines, so none of them can add to
  // the flying list after it is cleared.
  PayUnpaid(panel);
  if (handBack) handBack();
  for (const eng::Ref<CashRewardAuto>& cash : flying)
    if (CashRewardAuto* c = cash.Get()) panel.world().Destroy(c->gameObject());
  flying.clear();
}

bool CashPayouts::pending() const {
  return std::any_of(records_.begin(), records_.end(), [](const Record& r) { return !r.paid; });
}

std::vector<int> CashPayouts::paidAmounts() const {
  std::vector<int> amounts;
  // Unpaid records keep their place as 0, so positions match the order of the Start calls.
  for (const Record& r : records_) amounts.push_back(r.paid ? r.amount : 0);
  return amounts;
}

void CashPayouts::SendFlyingCash(int amount, const Flight& flight, const eng::Transform& start) {
  eng::Transform* destination = flight.destination.Get();
  if (!flight.moneyEffect || !*flight.moneyEffect || !destination || !flight.flying) return;
  eng::GameObject* made =
      eng::Templates::Instantiate(start.world(), *flight.moneyEffect, start.position(),
                                  eng::Quat::identity, flight.parent.Get());
  MoneyUIEffect* spawner = made ? made->GetComponent<MoneyUIEffect>() : nullptr;
  if (!spawner) {
    eng::Log::Error("the flying-cash template '" + flight.moneyEffect->name() +
                    "' makes no Game.MoneyUIEffect");
    if (made) made->world().Destroy(*made);
    return;
  }
  spawner->transform().SetPosition(start.position());
  // Drops references to cash that is already gone, so the list does not grow with every send.
  std::erase_if(*flight.flying, [](const eng::Ref<CashRewardAuto>& c) { return !c; });
  spawner->SetMoney(amount, *destination, *flight.flying);
}

}  // namespace game
