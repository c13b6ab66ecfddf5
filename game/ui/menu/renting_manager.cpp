/*
 * Times one rented skin from start to end. RentSkin records the skin and fills the clock, Update
 * draws the clock and counts it down, and StopRenting clears the flag and hides the display. The
 * hero must already wear the skin when RentSkin is called, because the next Update would otherwise
 * see a different skin and end the rental.
 */
#include "game/ui/menu/renting_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "game/foundation/assets/skin.h"
#include "game/player/player/player_manager.h"
#include "game/ui/menu/menu_ui_manager.h"

namespace game {

void RentingManager::ShowCountdown(bool on) {
  eng::Text* text = timer.Get();
  eng::Transform* display = text ? text->transform().parent() : nullptr;
  if (display) display->gameObject().SetActive(on);
}

void RentingManager::RentSkin(Skin& skin) {
  skinData = &skin;
  renting = true;
  currentRentTime = skinRentTime;
  ShowCountdown(true);
}

void RentingManager::StopRenting() {
  renting = false;
  ShowCountdown(false);
}

void RentingManager::Update() {
  if (!playerManager) playerManager = MenuPlayer(world());
  PlayerManager* player = playerManager.Get();
  if (!player || !renting) return;
  if (player->SelectedSkin() != skinData) {  // the player chose another skin
    StopRenting();
    return;
  }
  if (eng::Text* text = timer.Get()) {
    // The cast drops the fraction, so 59.9 seconds are drawn as 59.
    text->SetText(eng::FormatMinutesSeconds(static_cast<long long>(currentRentTime)));
  }
  currentRentTime -= eng::Time::deltaTime(world());
  if (currentRentTime >= 0) return;
  const PlayerData* data = player->playerData.Get();
  const PlayerModel* first = data && !data->models.empty() ? data->models[0].Get() : nullptr;
  if (first) player->ChangeSkin(first->skinData, true);
  // The rental ends even when there is no first model to go back to.
  StopRenting();
}

}  // namespace game

SF_REGISTER(game::RentingManager, "Game.RentingManager", SF_BASES(eng::Component));
