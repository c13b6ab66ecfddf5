#pragma once
// The level reward track screen: builds one row per track entry when it first starts, shows the
// player's level and EXP, and previews the reward cell last clicked beside the track: a suit as a
// large cell, a skill as its clip, a gadget as its model, anything else as its icon.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/ui/progress/progress_level_config.h"

namespace game {

class Item;
class ProgressLevel;

class ProgressManager : public eng::Component {
  SF_TYPE(ProgressManager)

  static constexpr float kFirstSelectDelay = 0.1f;  // real seconds

  eng::Ref<eng::Transform> scrollContentParent;
  eng::TemplateRef levelPrefab;
  std::vector<ProgressLevelConfig*> progressLevels;
  eng::Ref<eng::GameObject> camGadget;
  eng::Ref<Item> skinPreview;
  std::vector<eng::Ref<eng::GameObject>> gadgetModels;
  eng::Ref<eng::GameObject> screen;
  eng::Ref<eng::Image> iconImg;
  eng::Ref<eng::Image> progress;
  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> expText;

  template <class V>
  void Fields(V& v) {
    v("scrollContentParent", scrollContentParent);
    v("levelPrefab", levelPrefab);
    v("progressLevels", progressLevels);
    v("camGadget", camGadget);
    v("skinPreview", skinPreview);
    v("gadgetModels", gadgetModels);
    v("screen", screen);
    v("iconImg", iconImg);
    v("progress", progress);
    v("videoPlayer", videoPlayer);
    v("levelText", levelText);
    v("expText", expText);
  }

  // The screen selects the first free reward of the first row, so the track needs that reward.
  std::string FieldProblem() const;

  eng::Ref<Item> selectingItem;
  std::vector<eng::Ref<ProgressLevel>> levels;
  bool firstTime = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnItemClick(Item& item);

  // The first row (by the track's order) that is unlocked and whose free side is unclaimed: what
  // lights the track's badge.
  bool HasUnclaimedFreeReward() const;

 private:
  eng::Routine BuildRows();
  void HideGadgets();
};

}  // namespace game
