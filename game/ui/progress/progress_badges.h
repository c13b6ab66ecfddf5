#pragma once
// What lights the new-item badges of the progress screens: the track's while an unlocked row's
// free side waits, an achievement row's while its step can be claimed, and the menu's while any
// achievement can.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/menu/new_icon_checker.h"

namespace game {

class AchievementSO;
class ProgressManager;

class ProgressNewChecker : public NewIconChecker {
  SF_TYPE(ProgressNewChecker)

  eng::Ref<ProgressManager> progressManager;

  template <class V>
  void Fields(V& v) {
    NewIconChecker::Fields(v);
    v("progressManager", progressManager);
  }

  bool CheckActive() override;
};

class AchievementNewChecker : public NewIconChecker {
  SF_TYPE(AchievementNewChecker)

  AchievementSO* achievementData = nullptr;  // set by its row

  bool CheckActive() override;
};

class AchievementMenuChecker : public NewIconChecker {
  SF_TYPE(AchievementMenuChecker)

  bool CheckActive() override;
};

}  // namespace game
