/*
 * Start builds one row for each achievement in the scene hub's list and keeps references to the
 * rows, and OnEnable refreshes the rows it finds there. The hub's list is walked once, so an
 * achievement added to it afterwards gets no row.
 */
#include "game/ui/progress/achievement_panel.h"

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/ui/progress/achievement_ui.h"

namespace game {

void AchievementPanel::Start() {
  const AchievementObserver* hub = SceneAchievements(world());
  eng::Transform* container = achievementContainer.Get();
  if (!hub || !container) return;
  for (AchievementSO* achievement : hub->achievements) {
    if (!achievement) continue;
    eng::GameObject* made = eng::Templates::Instantiate(world(), achievementUIPrefab, eng::Vec3{},
                                                        eng::Quat::identity, container);
    AchievementUI* row = made ? made->GetComponent<AchievementUI>() : nullptr;
    if (!row) continue;
    // The achievement has to be set before the refresh, because LoadAchievement returns at once
    // without it.
    row->achievementData = achievement;
    row->LoadAchievement();
    achievementUIList.push_back(row);
  }
}

void AchievementPanel::OnEnable() {
  for (const eng::Ref<AchievementUI>& row : achievementUIList) {
    if (AchievementUI* r = row.Get()) r->LoadAchievement();
  }
}

}  // namespace game

SF_REGISTER(game::AchievementPanel, "Game.AchievementPanel", SF_BASES(game::HeroPropTab));
