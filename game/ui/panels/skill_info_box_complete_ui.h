#pragma once
// A skill offer on the mission completion panel: the skill's icon, name and clip, with either the
// purchase button or the rewarded-video button, and the done mark once the skill is unlocked.
//
// The purchase button asks the save data for a paid unlock (skills carry no price: it is granted
// once every prerequisite is owned); the video box's button unlocks its skill for free once the
// video's reward is earned.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace game {

class Skill;

class SkillInfoBoxCompleteUI : public eng::Component {
  SF_TYPE(SkillInfoBoxCompleteUI)

  static constexpr const char* kUnlockPlacement = "RW_UNLOCK_SKILL";

  Skill* skillData = nullptr;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> skillName;
  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::Ref<eng::GameObject> unlock;
  eng::Ref<eng::GameObject> unlockAd;
  eng::Ref<eng::GameObject> done;
  bool isADBox = false;

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("skillName", skillName);
    v("videoPlayer", videoPlayer);
    v("unlock", unlock);
    v("unlockAd", unlockAd);
    v("done", done);
    v("isADBox", isADBox);
  }

  // Shows the skill (and plays its clip), or hides the box without one.
  void Play(Skill* skill);
  // Buttons.
  void Unlock();
  void UnlockReward();

 private:
  void ShowUnlocked();
};

}  // namespace game
