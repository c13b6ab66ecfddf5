#pragma once
// The skill detail box (of the skills page, or of the skill preview a reward opens), as the equip
// wheel sees it: reloaded after an equip so that its small wheel shows the new slots.
namespace game {

class ISkillDetails {
 public:
  virtual void LoadSkillData() = 0;

 protected:
  ~ISkillDetails() = default;
};

}  // namespace game
