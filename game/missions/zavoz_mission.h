#pragma once
// The encounter with the Zavoz boss: its group spawns at the mission's place, at once or, with
// the intro cutscene on, when the hero comes within 15 m. With the cutscene, the first sight of
// the boss plays a timeline: the screen dips to black, the HUD fades, the hero is held still,
// then 2 s later put on his mark facing the boss; markers of the timeline play his clip and give
// him a dodge prompt in near-frozen time (0.01) for at most 4 s of real time. The group's end is
// the success; the mission has no failure of its own. Stars by the time since the start.
//
// However the mission ends or is abandoned, what the cutscene took is given back: time, input,
// the HUD, the dodge button and the cutscene object.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/enemies/enemy_preset.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/missions/group_fight_mission.h"

namespace game {

class EnemiesGroup;
class Zavoz;

class ZavozMission : public GroupFightMission {
  SF_TYPE(ZavozMission)

  static constexpr float kClockHiddenAfter = 5;  // seconds
  static constexpr float kFarDistance = 100;     // metres: beyond it the mission is inactive
  static constexpr float kSpawnDistance = 15;    // metres, with the cutscene on
  static constexpr float kBlackPanelSeconds = 1.1f;
  static constexpr float kTeleportDelay = 2;  // game seconds after the cutscene starts
  static constexpr float kQteTimeScale = 0.01f;
  static constexpr float kQteSeconds = 4;  // real time
  static constexpr const char* kIntroVariable = "IntroCutscene";

  eng::Ref<eng::GameObject> cutscene;  // carries the timeline player
  eng::Ref<eng::Transform> playerPos;
  eng::Ref<eng::Transform> playerDir;
  bool showCutscene = false;
  std::vector<EnemyPreset> enemiesData;
  bool cutSceneTriggered = false;

  template <class V>
  void Fields(V& v) {
    GroupFightMission::Fields(v);
    v("cutscene", cutscene);
    v("playerPos", playerPos);
    v("playerDir", playerDir);
    v("showCutscene", showCutscene);
    v("enemiesData", enemiesData);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  void KillMission() override;

  void SpawnPhase();
  void ShowCutScene();
  void TeleportPlayer();
  // The timeline's markers.
  void TriggerPlayerAnim();
  void TriggerQTE();
  // The dodge press during the prompt.
  void QTEComplete();
  void OnGroupEliminated();

  bool qteRunning() const { return qteActive_; }
  bool cutscenePlaying() const { return timelineToken_ != 0; }

 private:
  Zavoz* GroupBoss() const;
  eng::Routine TeleportLater();
  eng::Routine IE_QTE();
  void EndQte();
  void EndCutscene();
  // Gives back what the cutscene took.
  void CleanUp();

  eng::EventToken timelineToken_ = 0;
  eng::InterfaceRef<ICutsceneHud> cutsceneHud_;  // the widget whose dodgePressed we hold
  eng::EventToken qteToken_ = 0;
  eng::RoutineHandle qteRoutine_{};
  bool qteActive_ = false;
  bool inputTaken_ = false;  // the cutscene blocked the hero's input and has not given it back
};

// On a marker object of the Zavoz cutscene: being switched on plays the hero's clip.
class ZavozCutscenePlayerTrigger : public eng::Component {
  SF_TYPE(ZavozCutscenePlayerTrigger)
  void OnEnable() override;
};

// On a marker object of the Zavoz cutscene: being switched on gives the dodge prompt.
class ZavozQTEReceiver : public eng::Component {
  SF_TYPE(ZavozQTEReceiver)
  void OnEnable() override;
};

}  // namespace game
