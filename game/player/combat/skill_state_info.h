#pragma once
// What the hub asks of a skill state or a gadget state when the HUD selects by asset: the skill
// and gadget families implement these beside their own state base.
namespace game {

class Gadget;
class Skill;

class ISkillStateInfo {
 public:
  virtual const Skill* SkillData() const = 0;
  virtual bool AllowUseAirborne() const = 0;

 protected:
  ~ISkillStateInfo() = default;
};

class IGadgetStateInfo {
 public:
  virtual const Gadget* GadgetData() const = 0;
  virtual bool OnlyGround() const = 0;
  virtual bool OnlyAir() const = 0;
  // The wing gadget: selecting it shows the glider on the hero model.
  virtual bool IsGlideSwitcher() const = 0;

 protected:
  ~IGadgetStateInfo() = default;
};

}  // namespace game
