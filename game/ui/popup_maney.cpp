/*
 * Swaps the model preview for the popup while it is enabled and brings it back afterwards. Its
 * button asks for a video whose reward goes straight to the save data.
 */
#include "game/ui/popup_maney.h"

#include "engine/core/named_ops.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"

namespace game {

void PopupManey::OnEnable() {
  if (eng::GameObject* preview = modelPreview.Get()) preview->SetActive(false);
}

void PopupManey::OnDisable() {
  if (eng::GameObject* preview = modelPreview.Get()) preview->SetActive(true);
}

void PopupManey::GetRewardMoney() {
  // The callback uses the world and a constant, not the popup, so closing the popup first does not
  // lose the cash.
  ShowRewardedVideo(world(), "RW_EXP_BOOSTER", [&world = world()] {
    if (UserData* user = SceneUserData(world)) user->AddCash(kRewardCash);
  });
}

}  // namespace game

SF_REGISTER(game::PopupManey, "Game.PopupManey", SF_BASES(eng::Component));
SF_OPERATIONS(game::PopupManey, eng::Component,
              eng::op("GetRewardMoney", &game::PopupManey::GetRewardMoney))
