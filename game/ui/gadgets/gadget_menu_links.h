#pragma once
// What the gadget and skill tabs need of the screens they open (the research screen and the equip
// wheels). Those classes implement these, so the tabs hold them by interface and build without
// them; the research service itself is the scene's IGadgetResearch.
namespace game {

class Gadget;
class GadgetInfoBox;
class Skill;

// The research screen of one gadget; the box that opened it reloads when it closes.
class IGadgetResearchScreen {
 public:
  virtual void OpenResearch(Gadget* gadget, GadgetInfoBox* openedFrom) = 0;

 protected:
  ~IGadgetResearchScreen() = default;
};

// An equip wheel of the menu: shown with the item to place.
class IGadgetEquipWheel {
 public:
  virtual void OpenToEquip(Gadget* gadget) = 0;

 protected:
  ~IGadgetEquipWheel() = default;
};

class ISkillEquipWheel {
 public:
  virtual void OpenToEquip(Skill* skill) = 0;

 protected:
  ~ISkillEquipWheel() = default;
};

}  // namespace game
