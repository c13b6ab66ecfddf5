/*
 * Runs the boss fight and its optional intro. UpdateMission watches the hero's distance, spawns
 * the group and starts ShowCutScene once the boss is found; from then on the timeline leads, its
 * marker objects calling TriggerPlayerAnim and TriggerQTE as they are switched on. The prompt ends
 * by its timer or by a press, both through EndQte. Flags and tokens record what is currently held,
 * and CleanUp reads them when the mission finishes or is killed.
 */
#include "game/missions/zavoz_mission.h"

#include "engine/bt/blackboard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/timeline/timeline_player.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/missions/mission_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/reactions/zavoz_cutscene_player.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

namespace {

void SetExpectedTimeScale(eng::World& world, float scale) {
  if (TimeManager* time = TimeManager::instance(world)) time->SetTimeScale(scale);
}

void BlockInput(eng::World& world, bool blocked) {
  if (InputManager* input = InputManager::instance(world)) input->disableInput = blocked;
}

StatesRef* HeroStates(PlayerManager& hero) {
  StateMachineController* fsm = hero.fsm.Get();
  return fsm ? fsm->stateRef.Get() : nullptr;
}

// The last argument picks a member of StatesRef, such as &StatesRef::skitterIdle. A hero without a
// state machine or its states is left as he is.
void ChangeHeroState(PlayerManager& hero, eng::Ref<PlayerStateBase> StatesRef::*state) {
  StateMachineController* fsm = hero.fsm.Get();
  StatesRef* states = HeroStates(hero);
  if (fsm && states) fsm->ChangeState((states->*state).Get());
}

}  // namespace

std::string ZavozMission::FieldProblem() const {
  return FightGroupProblem(enemiesGroupPrefab, enemiesData, "enemiesData");
}

void ZavozMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  elapsedTime = 0;
  cutSceneTriggered = false;
  TakeMarker();
  // With the cutscene on, the spawn waits until UpdateMission sees the hero near.
  if (!showCutscene) SpawnPhase();
}

void ZavozMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  elapsedTime += eng::Time::deltaTime(world());
  // Only the display goes after 5 s; elapsedTime counts on.
  if (elapsedTime > kClockHiddenAfter) HideClock();
  const float distance = PlayerDistance();
  // Beyond 100 m the marker comes back and neither the spawn nor the cutscene is tried, though the
  // time above still counts.
  if (distance > kFarDistance) {
    SetMarker(true);
    isMissionActive = false;
    return;
  }
  if (showCutscene) {
    // At 60 m nothing spawns; at 15 m the group does. The cutscene then waits, frame by frame,
    // until the boss is found in the group's list.
    if (!enemiesGroup && distance <= kSpawnDistance) SpawnPhase();
    if (!cutSceneTriggered && enemiesGroup && GroupBoss()) ShowCutScene();
  }
  if (enemiesGroup) {
    SetMarker(false);
    scheduler->OnMissionActive(*this);
  }
}

void ZavozMission::SpawnPhase() {
  EnemiesGroup* group = SpawnBossGroup(world(), enemiesGroupPrefab, transform().position(),
                                       transform().rotation(), Difficulty(), enemiesData);
  // Stored before the null test, so a failed spawn leaves the reference empty and, with the
  // cutscene on, the next update within 15 m tries again.
  enemiesGroup = group;
  if (!group) return;
  const eng::Ref<ZavozMission> self = this;
  group->groupEliminated.Add([self] {
    if (ZavozMission* mission = self.Get()) mission->OnGroupEliminated();
  });
  if (MissionManager* scheduler = manager.Get()) scheduler->SendMissionAcceptTracking(*this);
}

Zavoz* ZavozMission::GroupBoss() const {
  const EnemiesGroup* group = enemiesGroup.Get();
  if (!group) return nullptr;
  for (const eng::Ref<EnemyBase>& enemy : group->enemies) {
    if (auto* boss = dynamic_cast<Zavoz*>(enemy.Get())) return boss;
  }
  return nullptr;
}

void ZavozMission::ShowCutScene() {
  cutSceneTriggered = true;
  if (Zavoz* boss = GroupBoss()) {
    if (eng::bt::Blackboard* board = boss->board()) board->SetBool(kIntroVariable, true);
  }
  eng::GameObject* scene = cutscene.Get();
  auto* timeline = scene ? scene->GetComponent<eng::TimelinePlayer>() : nullptr;
  if (timeline) {
    const eng::Ref<ZavozMission> self = this;
    // Subscribed before the object is switched on, so that an early stop is not missed. The token
    // is also what cutscenePlaying() tests.
    timelineToken_ = timeline->stopped.Add([self](eng::TimelinePlayer&) {
      ZavozMission* mission = self.Get();
      if (!mission || mission->finished()) return;
      mission->EndCutscene();
      if (SceneUIManager* shell = mission->ui()) shell->SetUIVisibility(1);
    });
  }
  if (scene) scene->SetActive(true);
  if (SceneUIManager* shell = ui()) {
    shell->ShowBlackPanel(kBlackPanelSeconds);
    shell->SetUIVisibility(0);
  }
  if (PlayerManager* hero = ScenePlayer(world())) ChangeHeroState(*hero, &StatesRef::skitterIdle);
  BlockInput(world(), true);
  inputTaken_ = true;
  StartRoutine(TeleportLater());
}

eng::Routine ZavozMission::TeleportLater() {
  co_await eng::Seconds{kTeleportDelay};
  // If the mission ended during the wait, the hero stays where he is.
  if (!finished_) TeleportPlayer();
}

void ZavozMission::TeleportPlayer() {
  PlayerManager* hero = ScenePlayer(world());
  if (!hero) return;
  if (const eng::Transform* spot = playerPos.Get()) {
    if (auto* body = hero->GetComponent<eng::Rigidbody>()) {
      body->SetPosition(spot->position());
    } else {
      hero->transform().SetPosition(spot->position());
    }
  }
  if (const eng::Transform* facing = playerDir.Get()) hero->ForcePlayerRotate(*facing);
  ChangeHeroState(*hero, &StatesRef::zavozCutscene);
}

void ZavozMission::TriggerPlayerAnim() {
  if (finished_) return;
  PlayerManager* hero = ScenePlayer(world());
  StatesRef* states = hero ? HeroStates(*hero) : nullptr;
  if (!states) return;
  if (auto* part = dynamic_cast<ZavozCutscenePlayer*>(states->zavozCutscene.Get())) {
    part->TriggerAnim();
  }
}

void ZavozMission::TriggerQTE() {
  if (finished_ || qteRunning()) return;
  qteActive_ = true;
  qteRoutine_ = StartRoutine(IE_QTE());
  // Input comes back with the prompt, not at the timeline's end; clearing inputTaken_ tells
  // CleanUp there is none left to return.
  BlockInput(world(), false);
  inputTaken_ = false;
}

eng::Routine ZavozMission::IE_QTE() {
  SetExpectedTimeScale(world(), kQteTimeScale);
  SceneUIManager* shell = ui();
  if (ICutsceneHud* hud = shell ? shell->cutsceneUI.Get() : nullptr) {
    hud->ShowDodgeBtn(true);
    cutsceneHud_ = shell->cutsceneUI;
    const eng::Ref<ZavozMission> self = this;
    qteToken_ = hud->DodgePressed().Add([self] {
      if (ZavozMission* mission = self.Get()) mission->QTEComplete();
    });
  }
  // Real time is needed here: at scale 0.01, 4 s of game time would last 400 real seconds.
  co_await eng::RealSeconds{kQteSeconds};
  SetExpectedTimeScale(world(), 1);
  EndQte();
}

void ZavozMission::QTEComplete() {
  // A press after the prompt has closed changes nothing.
  if (!qteActive_) return;
  // The prompt is answered: its timer has nothing left to give back.
  StopRoutine(qteRoutine_);
  SetExpectedTimeScale(world(), 1);
  EndQte();
}

void ZavozMission::EndQte() {
  ICutsceneHud* hud = cutsceneHud_.Get();
  // The token belongs to the widget remembered in cutsceneHud_, so the handler is removed there
  // and not from whatever the shell holds now. If that widget has gone, only the mission's own
  // state is cleared.
  if (hud && qteToken_ != 0) {
    hud->DodgePressed().Remove(qteToken_);
    hud->ShowDodgeBtn(false);
  }
  qteToken_ = 0;
  cutsceneHud_.Reset();
  qteActive_ = false;
}

void ZavozMission::EndCutscene() {
  eng::GameObject* scene = cutscene.Get();
  auto* timeline = scene ? scene->GetComponent<eng::TimelinePlayer>() : nullptr;
  // Unsubscribed before the object is switched off, so a stop raised by that cannot come back into
  // the handler.
  if (timeline && timelineToken_ != 0) timeline->stopped.Remove(timelineToken_);
  timelineToken_ = 0;
  if (scene) scene->SetActive(false);
}

void ZavozMission::OnGroupEliminated() {
  if (finished_) return;
  FinishMission(true, true);
}

// Each part is guarded by its own flag or token and clears it, so a call from FinishMission and
// another from KillMission give nothing back twice.
void ZavozMission::CleanUp() {
  if (qteRunning()) {
    StopRoutine(qteRoutine_);
    // The stopped routine can no longer restore the scale; without this line the game would stay
    // at 0.01.
    SetExpectedTimeScale(world(), 1);
    EndQte();
  }
  if (cutscenePlaying()) {
    EndCutscene();
    if (SceneUIManager* shell = ui()) shell->SetUIVisibility(1);
  }
  if (inputTaken_) {
    BlockInput(world(), false);
    inputTaken_ = false;
  }
}

void ZavozMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  CleanUp();
}

void ZavozMission::KillMission() {
  CleanUp();
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
}

void ZavozCutscenePlayerTrigger::OnEnable() {
  // The mission is looked for up the object tree, so the marker has to sit beneath it; otherwise
  // nothing happens.
  if (ZavozMission* mission = GetComponentInParent<ZavozMission>()) mission->TriggerPlayerAnim();
}

void ZavozQTEReceiver::OnEnable() {
  if (ZavozMission* mission = GetComponentInParent<ZavozMission>()) mission->TriggerQTE();
}

}  // namespace game

SF_REGISTER(game::ZavozMission, "Game.ZavozMission", SF_BASES(game::GroupFightMission));
SF_REGISTER(game::ZavozCutscenePlayerTrigger, "Game.ZavozCutscenePlayerTrigger",
            SF_BASES(eng::Component));
SF_REGISTER(game::ZavozQTEReceiver, "Game.ZavozQTEReceiver", SF_BASES(eng::Component));
