#pragma once
// The HUD gadget button: fires the selected gadget by raising the gadget input for one frame,
// opens the wheel of the four equipped gadget slots on a hold, and counts the cooldowns and
// charge refills of the equipped gadgets down while it is shown.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/ui_event.h"
#include "game/hud/gadget_wheel_slot.h"
#include "game/hud/wheel_button.h"

namespace game {

class Gadget;

class GadgetButtonUI : public WheelButton {
  SF_TYPE(GadgetButtonUI)

  static constexpr const char* kDefaultSlotKey = "default_gadget_index";
  static constexpr int kDefaultSlot = 1;

  eng::Ref<eng::Text> charges;  // its parent shows only for gadgets with more than one charge
  std::vector<eng::Ref<GadgetWheelSlot>> slots;  // the index is the slot number
  Gadget* selectedGadgetData = nullptr;
  eng::UiEvent<Gadget*> onGadgetSelected;  // one frame after a gadget is fired

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("fillEffect", fillEffect);
    v("cooldown", cooldown);
    v("itemName", itemName);
    v("charges", charges);
    v("gadgetWheel", wheel);
    v("arrow", arrow);
    v("slots", slots);
    v("selectedGadgetData", selectedGadgetData);
    v("onGadgetSelected", onGadgetSelected);
  }

  void OnEnable() override;
  // Shows the selection and stores its slot as the default.
  void SetDefaultGadget();
  void SetDefaultGadget(Gadget* gadget);

 protected:
  int SlotCount() const override { return static_cast<int>(slots.size()); }
  WheelSlot* SlotAt(int slot) const override;
  void Choose(int slot) override;
  void Apply() override;
  bool ReadyToFire() const override;
  void PressInput(InputManager& input) override;
  void ReleaseInput(InputManager& input) override;
  void RaiseSelected() override;
  void TickCooldowns(float frameTime) override;
  void ShowReadiness() override;

 private:
  GadgetWheelSlot* Slot(int slot) const;
  void ShowCharges();

  WholeNumberLabel chargesLabel_;
};

}  // namespace game
