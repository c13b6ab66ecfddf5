/*
 * Puts an optional cutscene into the run of waves: NextWave either spawns the phase or starts the
 * timeline, whose stopped event then spawns it. The token of that subscription is the shared
 * state: it is nonzero while a cutscene plays and tells KillMission whether there is one to clear
 * up.
 */
#include "game/missions/reva_voz_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/missions/fighting_mission_with_phase.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void RevaVozMission::OnOutOfTime() {
  KillMission();
  FinishMission(false, true);
}

void RevaVozMission::NextWave() {
  if (currentPhase == cutscenePhase && showCutscene) {
    ShowCutscene();
  } else {
    SpawnPhase(kWaveDelay);
  }
}

void RevaVozMission::ShowCutscene() {
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  if (PlayerManager* hero = ScenePlayer(world())) {
    hero->ForcePlayerRotate(transform());
    const eng::Vec3 above = transform().position() + eng::Vec3{0, 1, 0};
    if (auto* body = hero->GetComponent<eng::Rigidbody>()) {
      body->SetPosition(above);
    } else {
      hero->transform().SetPosition(above);
    }
  }
  // Without a timeline nothing would raise stopped, so the wave comes at once. The test stands
  // before the UI is hidden, since nothing would show it again.
  if (!timeline) {
    SpawnPhase(0);
    return;
  }
  if (SceneUIManager* shell = ui()) shell->SetUIVisibility(0);
  const eng::Ref<RevaVozMission> self = this;
  cutsceneToken_ = timeline->stopped.Add([self](eng::TimelinePlayer&) {
    RevaVozMission* mission = self.Get();
    if (!mission || mission->finished()) return;
    if (SceneUIManager* shell = mission->ui()) shell->SetUIVisibility(1);
    mission->EndCutscene();
    mission->SpawnPhase(0);
  });
  // Activated only after the subscription, so that even a timeline that stops at once is noticed.
  timeline->gameObject().SetActive(true);
}

void RevaVozMission::EndCutscene() {
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  // Unsubscribed before the object is deactivated: if that raises stopped, the handler must not
  // spawn a wave.
  if (timeline && cutsceneToken_ != 0) timeline->stopped.Remove(cutsceneToken_);
  cutsceneToken_ = 0;
  if (timeline) timeline->gameObject().SetActive(false);
}

void RevaVozMission::KillMission() {
  // Asked before EndCutscene, which zeroes the token; the UI is shown again only if a cutscene had
  // hidden it.
  if (cutscenePlaying()) {
    EndCutscene();
    if (SceneUIManager* shell = ui()) shell->SetUIVisibility(1);
  }
  WaveFightMission::KillMission();
}

}  // namespace game

SF_REGISTER(game::RevaVozMission, "Game.RevaVozMission", SF_BASES(game::WaveFightMission));
