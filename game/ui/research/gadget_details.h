#pragma once
// The gadget detail box of the hero menu's gadget page, as the screens opened from it see it: they
// reload it when they have changed what it shows (a research claimed, a gadget equipped).
namespace game {

class IGadgetDetails {
 public:
  virtual void LoadGadgetData() = 0;

 protected:
  ~IGadgetDetails() = default;
};

}  // namespace game
