/*
 * Draws an achievement's current milestone and hands out its rewards. All progress lives in the
 * AchievementSO: LoadAchievement reads it afresh each time, so it can be called again whenever the
 * figures may have changed. ClaimAchievement asks the achievement for the rewards, applies them
 * and then redraws the row.
 */
#include "game/ui/progress/achievement_ui.h"

#include <string>
#include <vector>

#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/foundation/assets/achievement_so.h"
#include "game/foundation/items/item_base.h"
#include "game/ui/progress/progress_badges.h"
#include "game/ui/progress/reward_cells.h"
#include "game/ui/star_box.h"

namespace game {

void AchievementUI::Start() {
  if (!achievementData) return;
  if (eng::Text* t = description.Get()) t->SetText(achievementData->CurrentMilestone().des);
  if (eng::Text* t = title.Get()) t->SetText(achievementData->achievementName);
  // The badge runs its own check, so it needs the same achievement as the row.
  if (AchievementNewChecker* badge = newChecker.Get()) badge->achievementData = achievementData;
}

void AchievementUI::LoadAchievement() {
  AchievementSO* a = achievementData;
  if (!a) return;
  const int threshold = a->CurrentThreshold();
  if (eng::GameObject* mark = done.Get()) mark->SetActive(a->done);
  if (eng::Text* t = progress.Get()) {
    t->SetText(std::to_string(a->currentProgress) + "/" + std::to_string(threshold));
  }
  // currentMilestone counts from 0, so the first step already shows one star.
  if (StarBox* stars = starBox.Get()) stars->SetStars(a->currentMilestone + 1);
  if (eng::Image* bar = progressBar.Get()) {
    // A threshold of 0 is reached by any progress: a full bar rather than a division by zero.
    bar->SetFillAmount(threshold > 0
                           ? static_cast<float>(a->currentProgress) / static_cast<float>(threshold)
                           : 1.0f);
  }
  if (eng::GameObject* button = claimBtn.Get()) {
    // With a threshold of 10, the button is hidden at 9 and shown from 10 on, until the
    // achievement is done.
    button->SetActive(!a->done && a->currentProgress >= threshold);
  }
  eng::Transform* box = rewardBox.Get();
  if (!box) return;
  // The child list is copied so that destroying cells cannot disturb the walk. The old cells have
  // to go, or each refresh would add another set beside them.
  const std::vector<eng::Transform*> old = box->children();
  for (auto it = old.rbegin(); it != old.rend(); ++it) world().Destroy((*it)->gameObject());
  for (ItemBase* reward : a->CurrentMilestone().rewards) {
    if (reward) MakeRewardCell(*reward, itemPrefab, skinItemPrefab, *box);
  }
}

void AchievementUI::ClaimAchievement() {
  if (achievementData) {
    // A null list grants nothing, and the row is only redrawn.
    if (const std::vector<ItemBase*>* rewards = achievementData->ClaimAchievement(world())) {
      for (ItemBase* reward : *rewards) {
        if (reward) reward->UseItem(world());
      }
    }
  }
  LoadAchievement();
}

}  // namespace game

SF_REGISTER(game::AchievementUI, "Game.AchievementUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::AchievementUI, eng::Component,
              eng::op("ClaimAchievement", &game::AchievementUI::ClaimAchievement),
              eng::op("LoadAchievement", &game::AchievementUI::LoadAchievement))
