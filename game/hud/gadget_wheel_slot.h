#pragma once
// A slot of the gadget wheel: the gadget equipped in the save data's gadget slot boxID.
#include "engine/data/register_type.h"
#include "game/hud/wheel_slot.h"

namespace game {

class Gadget;

class GadgetWheelSlot : public WheelSlot {
  SF_TYPE(GadgetWheelSlot)

  // Kept as it was when the equipped entry is empty; only the icon goes.
  Gadget* gadgetData = nullptr;

  template <class V>
  void Fields(V& v) {
    WheelSlot::Fields(v);
    v("gadgetData", gadgetData);
  }

  void Initiate() override;
};

}  // namespace game
