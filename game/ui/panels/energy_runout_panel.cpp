/*
 * Ties the game's pause to the panel's visibility: OnEnable sets it and OnDisable lifts it.
 * ClosePanel may ask for a video, then hides the panel, and that hiding is what resumes the game.
 */
#include "game/ui/panels/energy_runout_panel.h"

#include "engine/core/game_object.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/panel_ads.h"

namespace game {

namespace {

void SetPause(const eng::World& world, bool on) {
  if (TimeManager* time = TimeManager::instance(world)) time->pause = on;
}

}  // namespace

void EnergyRunoutPanel::OnEnable() { SetPause(world(), true); }

// Lifting the pause here rather than in ClosePanel also covers a panel hidden by other code.
void EnergyRunoutPanel::OnDisable() { SetPause(world(), false); }

void EnergyRunoutPanel::ClosePanel(bool watchAds) {
  if (watchAds) {
    // The reward reaches the save data whenever it comes; the panel does not wait for it.
    ShowRewardedVideo(world(), kVideoPlacement, [&world = world()] {
      // Looks the save data up when the reward arrives and uses nothing of the panel, which is
      // hidden by then.
      if (UserData* user = SceneUserData(world)) user->AddEnergy(kVideoCells);
    });
  }
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::EnergyRunoutPanel, "Game.EnergyRunoutPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::EnergyRunoutPanel, eng::Component,
              eng::op("ClosePanel", &game::EnergyRunoutPanel::ClosePanel))
