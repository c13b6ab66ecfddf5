#pragma once
// The achievement screen, a page of the hero menu: one row per achievement of the scene's hub, in
// its order, made the first time the page opens and refreshed each time it opens again.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/ui/menu/hero_prop_tab.h"

namespace game {

class AchievementUI;

class AchievementPanel : public HeroPropTab {
  SF_TYPE(AchievementPanel)

  eng::Ref<eng::Transform> achievementContainer;
  eng::TemplateRef achievementUIPrefab;

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("achievementContainer", achievementContainer);
    v("achievementUIPrefab", achievementUIPrefab);
  }

  std::vector<eng::Ref<AchievementUI>> achievementUIList;

  void Start() override;
  void OnEnable() override;
};

}  // namespace game
