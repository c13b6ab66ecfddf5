#pragma once
// The cash payouts of a reward panel, one record per payout: each sends its flying cash to the
// cash counter and pays its amount 2 s (real time) after the last flying cash left. Payouts may
// overlap (a panel's automatic reward and its rewarded one); a panel that closes first pays what
// is still unpaid at once and stops the routines, so no payout is paid twice or lost.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/template_ref.h"

namespace game {

class CashRewardAuto;

class CashPayouts {
 public:
  static constexpr float kPayAfterFlight = 2;  // real seconds

  struct Timing {
    float firstDelay = 0;  // before the first flying cash
    float spawnDelay = 0;  // after each flying cash
    int effects = 1;       // flying cash sent
  };

  // Where a payout's flying cash comes from and goes: copies of moneyEffect (a MoneyUIEffect)
  // made under parent at the start point fly to destination and are listed in flying. The
  // template and the list belong to the panel that owns the payouts.
  struct Flight {
    const eng::TemplateRef* moneyEffect = nullptr;
    eng::Ref<eng::Transform> parent;
    eng::Ref<eng::Transform> destination;
    std::vector<eng::Ref<CashRewardAuto>>* flying = nullptr;
  };

  // pay(amount) is how a payout is paid (to the save data, and whatever the panel counts).
  explicit CashPayouts(std::function<void(int)> pay) : pay_(std::move(pay)) {}

  // Starts one payout on owner's routines, its flying cash from start.
  void Start(eng::Component& owner, int amount, const Timing& timing, const Flight& flight,
             eng::Ref<eng::Transform> start);
  // Pays every unpaid payout now and stops its routine; returns the sum paid.
  int PayUnpaid(eng::Component& owner);
  // How a reward panel closes: one energy cell, the unpaid cash at once, the hand-back to the
  // shell, and the flying cash cleared from the screen.
  void CloseRewardPanel(eng::Component& panel, std::vector<eng::Ref<CashRewardAuto>>& flying,
                        const std::function<void()>& handBack);
  // Forgets the payouts of the last opening (all paid by then).
  void Clear() { records_.clear(); }

  bool pending() const;
  // The amounts paid so far, in payout order (0 for one still unpaid).
  std::vector<int> paidAmounts() const;

 private:
  struct Record {
    int amount = 0;
    bool paid = false;
    eng::RoutineHandle routine;
  };

  eng::Routine Run(std::size_t index, Timing timing, Flight flight, eng::Ref<eng::Transform> start);
  void Pay(Record& record);
  static void SendFlyingCash(int amount, const Flight& flight, const eng::Transform& start);

  std::function<void(int)> pay_;
  std::vector<Record> records_;
};

}  // namespace game
