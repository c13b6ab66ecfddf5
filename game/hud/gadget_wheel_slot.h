#pragma once
// A slot of a gadget wheel: the gadget equipped in the save data's gadget slot boxID, with its
// cooldown and, for a gadget of several charges, the charges left.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"
#include "game/hud/wheel_slot.h"

namespace game {

class Gadget;

class GadgetWheelSlot : public WheelSlot {
  SF_TYPE(GadgetWheelSlot)

  Gadget* gadgetData = nullptr;  // none for an empty slot
  eng::Ref<eng::Text> charges;   // its parent object is the charge display

  template <class V>
  void Fields(V& v) {
    WheelSlot::Fields(v);
    v("gadgetData", gadgetData);
    v("charges", charges);
  }

  void Initiate() override;
  // What the save data now has in the slot, keeping the highlight.
  void Reload();
  // Shows the gadget (none empties the slot) and reads the slot's lock.
  void SetGadget(Gadget* gadget);
  void Update() override;

 private:
  eng::GameObject* ChargeDisplay() const;

  WholeNumberLabel chargesLabel_;
};

}  // namespace game
