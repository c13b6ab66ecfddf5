#pragma once
// What the menus need of the gadget research service, whose class lives in the UI library above
// this one: the researches under way in start order, how many may run at once, starting one and
// claiming a finished one.
#include <vector>

namespace game {

class Gadget;

class IGadgetResearch {
 public:
  // Started and not yet claimed, in start order.
  virtual const std::vector<Gadget*>& ResearchingGadgets() const = 0;
  virtual int ResearchLimit() const = 0;
  // False when every research slot is taken, the gadget is already under research or it has no
  // level left to research; a screen asks before it takes the price.
  virtual bool CanResearch(const Gadget& gadget) const = 0;
  virtual bool ResearchGadget(Gadget& gadget) = 0;
  // Levels the gadget up; false unless its research runs and its time is up.
  virtual bool DoneResearch(Gadget& gadget) = 0;

 protected:
  ~IGadgetResearch() = default;
};

}  // namespace game
