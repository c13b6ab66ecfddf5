/*
 * Passes the hub itself to the achievements through Init before the per-frame checks begin; null
 * entries in the list are skipped.
 */
#include "game/foundation/shell/achievement_observer.h"

#include "game/foundation/assets/achievement_so.h"

namespace game {

void AchievementObserver::Start() {
  for (AchievementSO* achievement : achievements) {
    if (achievement) achievement->Init(*this);
  }
}

void AchievementObserver::Update() {
  for (AchievementSO* achievement : achievements) {
    if (achievement) achievement->CheckComplete(world());
  }
}

}  // namespace game
