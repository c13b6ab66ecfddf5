/*
 * Shows one skill in detail and offers the button that fits its state: locked, unlock, equip or
 * unlocked. PreviewSkill picks the skill and LoadSkillData redraws the whole box from it, as it
 * does again after a successful unlock. Ownership is read from the save data at each redraw, not
 * kept here.
 */
#include "game/ui/skills/skill_info_box.h"

#include <algorithm>

#include "engine/core/named_ops.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/gadgets/menu_purchase.h"
#include "game/ui/skills/skill_display.h"
#include "game/ui/skills/skill_prop_tab.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SkillInfoBox::LoadSkillData() {
  // Activated before the null check; with no skill, the next Update switches the box off again.
  gameObject().SetActive(true);
  const Skill* skill = skillData;
  if (!skill) return;
  if (eng::Text* name = skillName.Get()) name->SetText(skill->skillName);
  PlaySkillClip(videoPlayer, *skill);
  if (eng::Text* des = skillDes.Get()) des->SetText(skill->skillDescription);
  if (eng::Image* bg = skillBoxBg.Get())
    bg->SetSprite(SkillKindSprite(*skill, traversalBg, combatBg, specialBg));

  if (!OwnsSkill(world(), skill)) {
    // Null entries are ignored, and an empty list counts as nothing missing, so the unlock button
    // shows.
    const bool missing =
        std::any_of(skill->requiredSkills.begin(), skill->requiredSkills.end(),
                    [this](const Skill* s) { return s && !OwnsSkill(world(), s); });
    Show(lockedBtn, missing);
    Show(unlockBtn, !missing);
    Show(unlockedBtn, false);
    Show(equipBtn, false);
    return;
  }
  Show(lockedBtn, false);
  Show(unlockBtn, false);
  // Only special skills get the equip button; owned skills of other kinds show the unlocked mark.
  const bool special = skill->skillType == SkillType::Special;
  Show(equipBtn, special);
  Show(unlockedBtn, !special);
  if (!special) return;
  const UserData* user = SceneUserData(world());
  for (std::size_t i = 0; i < equipPreviewSlots.size(); ++i) {
    // Preview slots beyond the end of the equipped list are hidden, as are all of them without
    // save data.
    const bool holds = user && i < user->equipedSkills.size() && user->equipedSkills[i] == skill;
    Show(equipPreviewSlots[i], holds);
  }
}

void SkillInfoBox::UnlockSkill() {
  // BuySkill is false for a null skill, so the lines below can use skillData.
  if (!BuySkill(world(), skillData)) return;
  AfterMenuPurchase(world(), skillData->skillName);
  LoadSkillData();
}

void SkillInfoBox::OpenEquipWheel() {
  // An enclosing tab takes precedence; the box's own wheel reference serves only when there is
  // none.
  if (SkillPropTab* tab = GetComponentInParent<SkillPropTab>(true)) {
    tab->OpenWheel(skillData);
  } else if (SkillWheelManager* wheel = skillWheelManager.Get()) {
    wheel->Open(skillData);
  }
}

void SkillInfoBox::PreviewSkill(Skill* skill) {
  skillData = skill;
  LoadSkillData();
}

void SkillInfoBox::Update() {
  if (!skillData) gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::SkillInfoBox, "Game.SkillInfoBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::SkillInfoBox, eng::Component,
              eng::op("LoadSkillData", &game::SkillInfoBox::LoadSkillData),
              eng::op("UnlockSkill", &game::SkillInfoBox::UnlockSkill),
              eng::op("OpenEquipWheel", &game::SkillInfoBox::OpenEquipWheel))
