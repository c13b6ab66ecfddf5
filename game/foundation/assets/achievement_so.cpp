/*
 * Counts progress towards a list of steps and pays them out one claim at a time, with the
 * preference store as the lasting copy. Init loads the stored state before subscribing, so that a
 * notice adds to the saved count and is not overwritten by the load. AddProgress raises the count,
 * CheckComplete tests it against the current step, and ClaimAchievement moves on to the next step
 * or sets done.
 */
#include "game/foundation/assets/achievement_so.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/saturating.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

std::string AchievementSO::FieldProblem() const {
  if (achievementName.empty()) return "achievementName must not be empty";
  if (milestones.empty()) return "milestones must list at least one step";
  for (std::size_t i = 0; i < milestones.size(); ++i) {
    for (const ItemBase* reward : milestones[i].rewards) {
      if (!reward) return "milestones[" + std::to_string(i) + "].rewards names no item";
    }
  }
  return {};
}

void AchievementSO::Init(AchievementObserver& hub) {
  LoadAchievement(hub.world());
  SubscribeAchievement(hub);
}

const std::string& AchievementSO::ProgressKey() {
  if (progressKey_.empty()) progressKey_ = achievementName + "_Progress";
  return progressKey_;
}

void AchievementSO::LoadAchievement(eng::World& world) {
  currentProgress = eng::Prefs::GetInt(world, ProgressKey(), 0);
  done = eng::Prefs::GetInt(world, DoneKey(), 0) == 1;
  // A stored step beyond the list (edited data, a shortened list) reads as the nearest one.
  const int last = std::max(static_cast<int>(milestones.size()) - 1, 0);
  currentMilestone = std::clamp(eng::Prefs::GetInt(world, MilestoneKey(), 0), 0, last);
}

void AchievementSO::SubscribeAchievement(AchievementObserver&) {}

void AchievementSO::AddProgress(eng::World& world, int amount) {
  currentProgress = SaturatingAdd(currentProgress, amount);
  eng::Prefs::SetInt(world, ProgressKey(), currentProgress);
}

// An empty list yields a shared blank step whose threshold is 0. A count of 0 would already meet
// that, so CheckComplete and ClaimAchievement test for an empty list first.
const AchievementMilestone& AchievementSO::CurrentMilestone() const {
  static const AchievementMilestone kNone;
  if (milestones.empty()) return kNone;
  const int last = static_cast<int>(milestones.size()) - 1;
  return milestones[static_cast<std::size_t>(std::clamp(currentMilestone, 0, last))];
}

bool AchievementSO::CheckComplete(eng::World& world) {
  if (done || milestones.empty()) return false;
  if (currentProgress < CurrentThreshold()) return false;
  // Only the notice depends on firstCheck; later calls for the same step still return true.
  if (firstCheck) {
    SceneUIManager* shell = SceneUI(world);
    if (eng::GameObject* notice = shell ? shell->achievementNoti.Get() : nullptr) {
      notice->SetActive(true);
    }
    firstCheck = false;
  }
  return true;
}

const std::vector<ItemBase*>* AchievementSO::ClaimAchievement(eng::World& world) {
  if (done || milestones.empty() || currentProgress < CurrentThreshold()) return nullptr;
  const int claimed = std::clamp(currentMilestone, 0, static_cast<int>(milestones.size()) - 1);
  // With three steps, claiming index 1 stores 2 and arms the notice again. Claiming index 2 gives
  // 3, past the end, so done is stored and the index goes back to 2, inside the list.
  currentMilestone = claimed + 1;
  if (currentMilestone < static_cast<int>(milestones.size())) {
    eng::Prefs::SetInt(world, MilestoneKey(), currentMilestone);
    firstCheck = true;
  } else {
    done = true;
    eng::Prefs::SetInt(world, DoneKey(), 1);
    currentMilestone = claimed;
  }
  eng::Prefs::Save(world);
  // Points into milestones, so it holds only while that list is left unchanged.
  return &milestones[static_cast<std::size_t>(claimed)].rewards;
}

}  // namespace game

SF_REGISTER(game::AchievementSO, "Game.AchievementSO", SF_BASES(eng::Asset));
