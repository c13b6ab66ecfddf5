#pragma once
// What the gadget and skill tabs need of the research service and of the screens they open (the
// research screen and the equip wheels). Those classes implement these, so the tabs hold them by
// interface and build without them.
namespace game {

class Gadget;
class GadgetInfoBox;
class Skill;

// The research service's queue, as the detail box reads it.
class IGadgetResearchQueue {
 public:
  virtual int ResearchCount() const = 0;
  virtual int ResearchLimit() const = 0;
  virtual bool HoldsResearch(const Gadget& gadget) const = 0;

 protected:
  ~IGadgetResearchQueue() = default;
};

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

// The scene's research service as a queue, or null when the scene has none.
IGadgetResearchQueue* SceneResearchQueue();

}  // namespace game
