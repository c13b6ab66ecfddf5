#pragma once
// The achievement screen: one row per achievement of the scene's hub, in its order, made the
// first time the screen opens and refreshed each time it opens again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace game {

class AchievementUI;

class AchievementPanel : public eng::Component {
  SF_TYPE(AchievementPanel)

  eng::Ref<eng::Transform> achievementContainer;
  eng::TemplateRef achievementUIPrefab;

  template <class V>
  void Fields(V& v) {
    v("achievementContainer", achievementContainer);
    v("achievementUIPrefab", achievementUIPrefab);
  }

  std::vector<eng::Ref<AchievementUI>> achievementUIList;

  void Start() override;
  void OnEnable() override;
};

}  // namespace game
