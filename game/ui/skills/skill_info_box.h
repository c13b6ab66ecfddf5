#pragma once
// The skill detail box: the skill's clip, name, description and a background by its kind, the
// mark of missing prerequisites, the unlock button of a skill whose prerequisites are all owned,
// the mark of an owned skill, and for an owned special skill the
// equip button with a small wheel lighting the slots that hold it. The skills page shows one;
// the shell's skill preview panel, which a reward item opens, shows another, which opens its own
// equip wheel.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/foundation/shell/skill_preview.h"
#include "game/ui/wheels/skill_details.h"
#include "game/ui/wheels/skill_wheel_manager.h"

namespace game {

class Skill;

class SkillInfoBox : public eng::Component, public ISkillPreview, public ISkillDetails {
  SF_TYPE(SkillInfoBox)

  Skill* skillData = nullptr;
  eng::Ref<eng::Text> skillName;
  eng::Ref<eng::Image> skillBoxBg;
  eng::Ref<eng::Text> skillDes;
  eng::Ref<eng::GameObject> lockedBtn;
  eng::Ref<eng::GameObject> unlockBtn;  // the paid unlock, offered once it would be granted
  eng::Ref<eng::GameObject> unlockedBtn;
  eng::Ref<eng::GameObject> equipBtn;
  eng::Ref<eng::VideoPlayer> videoPlayer;
  std::string traversalBg;
  std::string combatBg;
  std::string specialBg;
  std::vector<eng::Ref<eng::GameObject>> equipPreviewSlots;
  eng::Ref<SkillWheelManager> skillWheelManager;

  template <class V>
  void Fields(V& v) {
    v("skillData", skillData);
    v("skillName", skillName);
    v("skillBoxBg", skillBoxBg);
    v("skillDes", skillDes);
    v("lockedBtn", lockedBtn);
    v("unlockBtn", unlockBtn);
    v("unlockedBtn", unlockedBtn);
    v("equipBtn", equipBtn);
    v("videoPlayer", videoPlayer);
    v("traversalBg", traversalBg);
    v("combatBg", combatBg);
    v("specialBg", specialBg);
    v("equipPreviewSlots", equipPreviewSlots);
    v("skillWheelManager", skillWheelManager);
  }

  void LoadSkillData() override;
  // The paid unlock.
  void UnlockSkill();
  void OpenEquipWheel();
  void PreviewSkill(Skill* skill) override;

  void Update() override;
};

}  // namespace game
