#pragma once
// One row of the achievement screen: title and step text, the progress figure and bar, stars for
// the step reached, the step's reward cells, and the claim button while the step can be claimed.
// The title and step text are set once, when the row starts; the rest on every refresh.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class AchievementNewChecker;
class AchievementSO;
class StarBox;

class AchievementUI : public eng::Component {
  SF_TYPE(AchievementUI)

  AchievementSO* achievementData = nullptr;  // set by the screen that makes the row
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> progressBar;
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> description;
  eng::Ref<eng::GameObject> claimBtn;
  eng::Ref<eng::GameObject> done;
  eng::Ref<eng::Text> progress;
  eng::TemplateRef itemPrefab;
  eng::TemplateRef skinItemPrefab;
  eng::Ref<eng::Transform> rewardBox;
  eng::Ref<StarBox> starBox;
  eng::Ref<AchievementNewChecker> newChecker;

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("progressBar", progressBar);
    v("title", title);
    v("description", description);
    v("claimBtn", claimBtn);
    v("done", done);
    v("progress", progress);
    v("itemPrefab", itemPrefab);
    v("skinItemPrefab", skinItemPrefab);
    v("rewardBox", rewardBox);
    v("starBox", starBox);
    v("newChecker", newChecker);
  }

  void Start() override;
  // Refreshes the row from its achievement.
  void LoadAchievement();
  // The claim button: grants the step's rewards in order, then refreshes.
  void ClaimAchievement();
};

}  // namespace game
