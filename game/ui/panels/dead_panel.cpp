/*
 * Turns the player's one answer on the death panel into a restart or a revival. Both buttons first
 * take the answer through TakeAnswer, then wait for an ad, and their callbacks change the hero
 * before telling the shell to close. The callbacks that finish the job hold the world, not the
 * panel, so they work even if the panel has gone by then.
 */
#include "game/ui/panels/dead_panel.h"

#include "engine/core/log.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

namespace {

void HealToFull(PlayerManager& hero) {
  if (Health* health = hero.health.Get()) health->Heal();
}

}  // namespace

void DeadPanel::OnEnable() { opened = true; }

// Tests and clears opened in one step, so a double press, or Revive pressed after Restart, gets
// false and starts no second ad.
bool DeadPanel::TakeAnswer() {
  if (!opened) return false;
  opened = false;
  return true;
}

void DeadPanel::Rearm() {
  // A panel hidden while the video ran stays unanswerable; its next OnEnable sets opened again.
  if (gameObject().activeInHierarchy()) opened = true;
}

void DeadPanel::Restart() {
  if (!TakeAnswer()) return;
  ShowInterstitial(world(), kRestartPlacement, [&world = world()] {
    SceneReferences* refs = SceneReferences::instance(world);
    auto* spawner = refs ? SceneReferences::As<PlayerSpawner>(refs->playerSpawner) : nullptr;
    // The respawn comes before the healing, so ScenePlayer is looked up once the spawner has done
    // its work.
    if (spawner) spawner->RespawnPlayer();
    if (PlayerManager* hero = ScenePlayer(world)) HealToFull(*hero);
    if (auto* scheduler =
            refs ? SceneReferences::As<MissionManager>(refs->missionManager) : nullptr)
      scheduler->ClearMission();
    if (SceneUIManager* shell = SceneUI(world)) shell->CloseDead(true);
  });
}

void DeadPanel::Revive() {
  if (!TakeAnswer()) return;
  const eng::Ref<DeadPanel> self(this);
  ShowRewardedVideo(
      world(), kRevivePlacement,
      [&world = world()] {
        if (PlayerManager* hero = ScenePlayer(world)) {
          StateMachineController* machine = hero->fsm.Get();
          StatesRef* states = machine ? machine->stateRef.Get() : nullptr;
          // Puts the hero into the walk state where he is, with no respawn; if the machine or its
          // states are missing he is still healed.
          if (machine && states) machine->ChangeState(states->walk.Get());
          HealToFull(*hero);
        }
        if (SceneUIManager* shell = SceneUI(world)) shell->CloseDead(false);
      },
      [self] {
        // Runs when the video gives no reward and returns the answer taken above.
        if (DeadPanel* panel = self.Get()) panel->Rearm();
      });
}

}  // namespace game

SF_REGISTER(game::DeadPanel, "Game.DeadPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::DeadPanel, eng::Component, eng::op("Restart", &game::DeadPanel::Restart),
              eng::op("Revive", &game::DeadPanel::Revive))
