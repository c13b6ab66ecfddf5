/*
 * Decides the three badges by asking whoever holds the state: ProgressManager for the track, and
 * AchievementSO for a single row or the whole menu. No answer is kept, so each check sees the
 * present state. A missing track, achievement or hub counts as nothing to claim.
 */
#include "game/ui/progress/progress_badges.h"

#include "game/foundation/assets/achievement_so.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/ui/progress/progress_manager.h"

namespace game {

bool ProgressNewChecker::CheckActive() {
  const ProgressManager* track = progressManager.Get();
  return track && track->HasUnclaimedFreeReward();
}

bool AchievementNewChecker::CheckActive() {
  return achievementData && achievementData->CheckComplete(world());
}

bool AchievementMenuChecker::CheckActive() {
  const AchievementObserver* hub = SceneAchievements(world());
  if (!hub) return false;
  for (AchievementSO* achievement : hub->achievements) {
    // One claimable achievement is enough, so the rest are not checked.
    if (achievement && achievement->CheckComplete(world())) return true;
  }
  return false;
}

}  // namespace game

SF_REGISTER(game::ProgressNewChecker, "Game.ProgressNewChecker", SF_BASES(game::NewIconChecker));
SF_REGISTER(game::AchievementNewChecker, "Game.AchievementNewChecker",
            SF_BASES(game::NewIconChecker));
SF_REGISTER(game::AchievementMenuChecker, "Game.AchievementMenuChecker",
            SF_BASES(game::NewIconChecker));
