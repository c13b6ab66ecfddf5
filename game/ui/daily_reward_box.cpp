/*
 * Changes the look of one day's box by switching groups of objects on and off. Select and DeSelect
 * mirror each other, while Claimed works on its own four objects and a fade.
 */
#include "game/ui/daily_reward_box.h"

#include "engine/core/named_ops.h"
#include "engine/ui/canvas_group.h"

namespace game {
namespace {

void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& group, bool on) {
  for (const auto& object : group) {
    if (eng::GameObject* o = object.Get()) o->SetActive(on);
  }
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void DailyRewardBox::Select() {
  // The outgoing group is hidden first, so an object listed in both groups ends up visible.
  ShowAll(deselectGroup, false);
  ShowAll(selectGroup, true);
}

void DailyRewardBox::DeSelect() {
  ShowAll(selectGroup, false);
  ShowAll(deselectGroup, true);
}

// Neither Select nor DeSelect restores the alpha, so the fade outlasts later calls to them.
void DailyRewardBox::Claimed() {
  // Without a canvas group the box is not faded, but the marks below still change.
  if (eng::CanvasGroup* group = GetComponentInChildren<eng::CanvasGroup>(true)) {
    group->SetAlpha(kClaimedAlpha);
  }
  Show(claimedText, true);
  Show(claimedIcon, true);
  Show(valueText, false);
  Show(dayText, false);
}

}  // namespace game

SF_REGISTER(game::DailyRewardBox, "Game.DailyRewardBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::DailyRewardBox, eng::Component,
              eng::op("Select", &game::DailyRewardBox::Select),
              eng::op("DeSelect", &game::DailyRewardBox::DeSelect),
              eng::op("Claimed", &game::DailyRewardBox::Claimed))
