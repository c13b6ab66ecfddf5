#include "game/ui/panels/energy_runout_panel.h"

#include "engine/core/game_object.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/panel_ads.h"

namespace game {

namespace {

void SetPause(bool on) {
  if (TimeManager* time = TimeManager::instance()) time->pause = on;
}

}  // namespace

void EnergyRunoutPanel::OnEnable() { SetPause(true); }

void EnergyRunoutPanel::OnDisable() { SetPause(false); }

void EnergyRunoutPanel::ClosePanel(bool watchAds) {
  if (watchAds) {
    // The reward reaches the save data whenever it comes; the panel does not wait for it.
    ShowRewardedVideo(kVideoPlacement, [] {
      if (UserData* user = SceneUserData()) user->AddEnergy(kVideoCells);
    });
  }
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::EnergyRunoutPanel, "Game.EnergyRunoutPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::EnergyRunoutPanel, eng::Component,
              eng::op("ClosePanel", &game::EnergyRunoutPanel::ClosePanel))
