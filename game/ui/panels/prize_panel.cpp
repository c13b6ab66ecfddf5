/*
 * Runs one pick per opening of the prize panel. ClaimFree checks the index, turns the boxes to
 * their video face, draws the amount, starts its payout and opens the picked box. The payout later
 * comes back through Paid, which credits the save data and adds to claimed. Closing or hiding the
 * panel pays at once what is still waiting.
 */
#include "game/ui/panels/prize_panel.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/ui/cash_reward_auto.h"
#include "game/ui/panels/prize_box.h"

namespace game {

// The bound itself belongs to the big prize: a draw of 0.84 gives 100, while 0.85 gives 400.
int PrizePanel::PrizeFor(float draw) { return draw < kSmallPrizeChance ? kSmallPrize : kBigPrize; }

void PrizePanel::OnEnable() {
  adwatched = false;
  opened_ = true;
  claimed = 0;
  picked_ = false;
  payouts_.Clear();
}

void PrizePanel::OnDisable() {
  payouts_.PayUnpaid(*this);
  opened_ = false;
}

void PrizePanel::ClaimFree(int index) {
  if (!opened_ || picked_) return;
  // A bad index or an empty slot returns before picked_ is set, so the player keeps the pick.
  if (index < 0 || index >= static_cast<int>(prizes.size()) || !prizes[index]) {
    eng::Log::Error("PrizePanel on \"" + gameObject().name() + "\": no prize box " +
                    std::to_string(index));
    return;
  }
  PrizeBox& picked = *prizes[index].Get();
  picked_ = true;
  for (const eng::Ref<PrizeBox>& box : prizes)
    if (PrizeBox* b = box.Get()) b->ChangeToAD();
  int amount = PrizeFor(world().random().Value());
  if (adwatched) amount = SaturatingAdd(total, -claimed);
  CashPayouts::Flight flight{&moneyEffect, eng::Ref<eng::Transform>(&transform()), moneyBox,
                             &listcashReward};
  // The cash flies from the picked box, while the amount is already fixed and no longer depends on
  // the box.
  payouts_.Start(*this, amount, kTiming, flight, eng::Ref<eng::Transform>(&picked.transform()));
  // Has to follow the loop above, which gave this box the video face too; ClaimFree then replaces
  // it and marks the box as claimed.
  picked.ClaimFree(amount);
}

void PrizePanel::WatchAd(int index) {
  // The video faces offer nothing yet: no reward is defined for them.
  (void)index;
}

void PrizePanel::Paid(int amount) {
  // A negative prize is never paid.
  if (amount < 0) return;
  if (UserData* user = SceneUserData(world())) user->AddCash(amount);
  // Saturating, so the tally stops at the int limit instead of overflowing.
  claimed = SaturatingAdd(claimed, amount);
}

void PrizePanel::ClosePrizePanel() {
  if (!opened_) return;
  // Cleared first, so a repeated press returns early and no pick can start during the close.
  opened_ = false;
  payouts_.CloseRewardPanel(*this, listcashReward, [&world = world()] {
    if (SceneUIManager* shell = SceneUI(world)) shell->ClosePrize();
  });
}

}  // namespace game

SF_REGISTER(game::PrizePanel, "Game.PrizePanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::PrizePanel, eng::Component, eng::op("ClaimFree", &game::PrizePanel::ClaimFree),
              eng::op("WatchAd", &game::PrizePanel::WatchAd),
              eng::op("ClosePrizePanel", &game::PrizePanel::ClosePrizePanel))
