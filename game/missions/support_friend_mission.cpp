/*
 * Adds a group of friends to a wave fight and makes their loss a failure. MissionStart spawns them
 * beside the waves that the base class runs, and their groupEliminated event leads through
 * OnFriendEliminated to a failed finish. Both FinishMission and KillMission remove the friends,
 * whichever way the fight ends.
 */
#include "game/missions/support_friend_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/missions/fighting_mission_with_phase.h"
#include "game/missions/mission_manager.h"

namespace game {

std::string SupportFriendMission::FieldProblem() const {
  const std::string problem = WaveFightMission::FieldProblem();
  // The wave fight's own problem is reported first; the friends are checked only when it has none.
  if (!problem.empty()) return problem;
  return FightGroupProblem(enemiesGroupPrefab, friends, "friend");
}

void SupportFriendMission::MissionStart() {
  WaveFightMission::MissionStart();
  if (!friends.empty()) SpawnFriend(kFriendDelay);
  StartRoutine(CheckForTutorial());
}

void SupportFriendMission::SpawnFriend(float delay) {
  EnemiesGroup* group = SpawnFightGroup(world(), enemiesGroupPrefab, transform().position(),
                                        eng::Quat::identity, Difficulty(), friends, &delay);
  // Stored before the null test, so a failed spawn leaves friendGroup empty and the later clean-up
  // skips it.
  friendGroup = group;
  if (!group) return;
  const eng::Ref<SupportFriendMission> self = this;
  group->groupEliminated.Add([self] {
    if (SupportFriendMission* mission = self.Get()) mission->OnFriendEliminated();
  });
}

eng::Routine SupportFriendMission::CheckForTutorial() {
  co_await eng::Seconds{kTutorialDelay};
  const MissionManager* scheduler = manager.Get();
  // The index is read after the wait, so its value at that moment decides whether the hint
  // appears.
  if (!scheduler || scheduler->GetMissionIndexNonLoop() != 1) co_return;
  SceneUIManager* shell = ui();
  ITutorialHints* hints = shell ? shell->tutorialManager.Get() : nullptr;
  if (hints) ShowHint(hints->ProgressHint());
}

void SupportFriendMission::OnFriendEliminated() {
  // Ending the mission eliminates the friends too; should that raise groupEliminated, this test
  // keeps it from becoming a second, failing end.
  if (finished_) return;
  FinishMission(false, true);
}

void SupportFriendMission::FinishMission(bool success, bool showFailPanel) {
  WaveFightMission::FinishMission(success, showFailPanel);
  // A lost defence takes its wave away too: left standing it would fight on for no mission,
  // and beside the next try's own wave.
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  if (EnemiesGroup* group = friendGroup.Get()) group->EliminateGroup();
}

void SupportFriendMission::KillMission() {
  WaveFightMission::KillMission();
  // The friends belong to this class alone, so the base call cannot remove them.
  if (EnemiesGroup* group = friendGroup.Get()) group->EliminateGroup();
}

}  // namespace game

SF_REGISTER(game::SupportFriendMission, "Game.SupportFriendMission",
            SF_BASES(game::WaveFightMission));
