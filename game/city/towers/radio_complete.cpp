/*
 * Fills two boxes with reward cells and pays out each reward list through its own button. Start
 * builds the cells, OnEnable opens both claims again, and the two claim methods grant the items. A
 * button's interactable flag is the sole record of whether its claim is still open.
 */
#include "game/city/towers/radio_complete.h"

#include "game/foundation/items/item_base.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/ui/progress/reward_cells.h"

namespace game {

void RadioComplete::Start() {
  const eng::TemplateRef noSuitCell;
  if (eng::Transform* box = freeBox.Get()) {
    for (ItemBase* item : freeItem)
      if (item) MakeRewardCell(*item, itemPrefab, noSuitCell, *box);
  }
  if (eng::Transform* box = rewardedBox.Get()) {
    for (ItemBase* item : rewardedItem)
      if (item) MakeRewardCell(*item, itemPrefab, noSuitCell, *box);
  }
}

void RadioComplete::OnEnable() {
  SetAvailable(claimFreeBtn, true);
  SetAvailable(claimRWBtn, true);
}

void RadioComplete::ClaimFree() {
  // Claimed once per showing, however the call arrives.
  if (!Available(claimFreeBtn)) return;
  SetAvailable(claimFreeBtn, false);
  Grant(world(), freeItem);
}

void RadioComplete::ClaimRewarded() {
  if (!Available(claimRWBtn)) return;
  // The callback may run after the panel is gone, so it holds a Ref and looks the panel up again.
  const eng::Ref<RadioComplete> self = this;
  ShowRewardedVideo(world(), kRewardedPlacement, [self] {
    RadioComplete* panel = self.Get();
    // Checked again here, since two videos requested before either callback ran would otherwise
    // grant the items twice.
    if (!panel || !Available(panel->claimRWBtn)) return;
    SetAvailable(panel->claimRWBtn, false);
    Grant(panel->world(), panel->rewardedItem);
  });
}

void RadioComplete::Grant(eng::World& world, const std::vector<ItemBase*>& items) {
  for (ItemBase* item : items)
    if (item) item->UseItem(world);
}

// A missing button counts as not available, so its claim grants nothing.
bool RadioComplete::Available(const eng::Ref<eng::Button>& button) {
  const eng::Button* b = button.Get();
  return b && b->interactable();
}

void RadioComplete::SetAvailable(const eng::Ref<eng::Button>& button, bool on) {
  if (eng::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace game

SF_REGISTER(game::RadioComplete, "Game.RadioComplete", SF_BASES(eng::Component));
SF_OPERATIONS(game::RadioComplete, eng::Component,
              eng::op("ClaimFree", &game::RadioComplete::ClaimFree),
              eng::op("ClaimRewarded", &game::RadioComplete::ClaimRewarded))
