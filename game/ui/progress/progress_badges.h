#pragma once
// What lights the new-item badges of the progress screens: the track's while an unlocked row's
// free side waits, an achievement row's while its step can be claimed, and the menu's while any
// achievement can.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class AchievementSO;
class ProgressManager;

class ProgressNewChecker : public eng::Component {
  SF_TYPE(ProgressNewChecker)

  eng::Ref<ProgressManager> progressManager;

  template <class V>
  void Fields(V& v) {
    v("progressManager", progressManager);
  }

  bool CheckActive();
};

class AchievementNewChecker : public eng::Component {
  SF_TYPE(AchievementNewChecker)

  AchievementSO* achievementData = nullptr;

  bool CheckActive();
};

class AchievementMenuChecker : public eng::Component {
  SF_TYPE(AchievementMenuChecker)

  bool CheckActive();
};

}  // namespace game
