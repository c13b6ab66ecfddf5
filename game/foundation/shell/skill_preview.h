#pragma once
// The skill detail box inside the shell's skill preview panel, as a reward item sees it: show
// this skill. Its class lives with the skills screen, above this library.
namespace game {

class Skill;

class ISkillPreview {
 public:
  virtual void PreviewSkill(Skill* skill) = 0;

 protected:
  ~ISkillPreview() = default;
};

}  // namespace game
