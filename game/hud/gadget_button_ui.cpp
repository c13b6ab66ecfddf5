/*
 * Fills in the WheelButton hooks for gadgets: choosing from the slots, firing, cooldowns and the
 * charge count. The selected gadget is the shared state: Choose only sets it, Apply passes it to
 * the live hero and then refreshes the button, and the readiness display reads it. Each refresh
 * also writes the matching slot number to the preferences, from which OnEnable restores the
 * selection.
 */
#include "game/hud/gadget_button_ui.h"

#include <cstddef>

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/assets/gadget.h"
#include "game/hud/player_combat.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"

namespace game {

// Null means either a number out of range or an unset reference, so callers need just one test.
GadgetWheelSlot* GadgetButtonUI::Slot(int slot) const {
  if (slot < 0 || slot >= SlotCount()) return nullptr;
  return slots[static_cast<std::size_t>(slot)].Get();
}

WheelSlot* GadgetButtonUI::SlotAt(int slot) const { return Slot(slot); }

void GadgetButtonUI::OnEnable() {
  // Every slot is loaded, not only the default one: the cooldowns tick for what is equipped now
  // (the equips may have changed in a menu while the HUD was hidden).
  for (const eng::Ref<GadgetWheelSlot>& s : slots) {
    if (GadgetWheelSlot* slot = s.Get()) slot->Initiate();
  }
  // This must follow the loading above, because the selection is copied from the slot's
  // gadgetData.
  const int start = StoredSlot(kDefaultSlotKey, kDefaultSlot);
  const GadgetWheelSlot* slot = Slot(start);
  selectedGadgetData = slot ? slot->gadgetData : nullptr;
  SetDefaultGadget();
  selectedIndex = -1;
}

void GadgetButtonUI::SetDefaultGadget(Gadget* gadget) {
  selectedGadgetData = gadget;
  SetDefaultGadget();
}

void GadgetButtonUI::SetDefaultGadget() {
  const Gadget* chosen = selectedGadgetData;
  for (eng::Image* image : {icon.Get(), fillEffect.Get()}) {
    if (!image) continue;
    // With nothing selected the images are hidden, and their old sprites stay in place unseen.
    image->gameObject().SetActive(chosen != nullptr);
    if (chosen) image->SetSprite(chosen->gadgetIcon);
  }
  ShowItemName(chosen ? &chosen->gadgetName : nullptr);
  // The last match wins, so a gadget in slots 1 and 3 stores 3. No match stores 0, and with no
  // selection an empty slot counts as a match.
  int stored = 0;
  for (int i = 0; i < SlotCount(); ++i) {
    const GadgetWheelSlot* slot = Slot(i);
    if (slot && slot->gadgetData == chosen) stored = i;
  }
  eng::Prefs::SetInt(world(), kDefaultSlotKey, stored);
}

void GadgetButtonUI::Choose(int slot) {
  const GadgetWheelSlot* s = Slot(slot);
  selectedGadgetData = s ? s->gadgetData : nullptr;
}

void GadgetButtonUI::Apply() {
  // Without a live hero the combat step is skipped, but the button and the stored default still
  // change.
  if (CombatManager* hub = LivePlayerCombat(world())) hub->SetGadget(selectedGadgetData);
  SetDefaultGadget();
}

bool GadgetButtonUI::ReadyToFire() const {
  return selectedGadgetData && selectedGadgetData->currentCharge() > 0;
}

void GadgetButtonUI::PressInput(InputManager& input) {
  // The joystick is let go before the gadget input is pressed.
  if (eng::VirtualJoystick* stick = Joystick()) stick->ForcePointerUp();
  input.GadgetPressed();
}

void GadgetButtonUI::ReleaseInput(InputManager& input) { input.GadgetReleased(); }

void GadgetButtonUI::RaiseSelected() { onGadgetSelected.Raise(selectedGadgetData); }

void GadgetButtonUI::TickCooldowns(float frameTime) {
  for (int i = 0; i < SlotCount(); ++i) {
    const GadgetWheelSlot* slot = Slot(i);
    Gadget* gadget = slot ? slot->gadgetData : nullptr;
    if (!gadget) continue;
    // A gadget in two slots still recharges at one speed.
    bool seen = false;
    // With gadgets A, B, A in the slots, the third finds A at index 0 and is skipped, so A ticks
    // once per call.
    for (int j = 0; j < i && !seen; ++j) {
      const GadgetWheelSlot* earlier = Slot(j);
      seen = earlier && earlier->gadgetData == gadget;
    }
    if (!seen) gadget->DecreseCooldown(world(), frameTime);
  }
}

void GadgetButtonUI::ShowReadiness() {
  const Gadget* g = selectedGadgetData;
  ShowCooldown(g ? g->currentCooldown() : 0, g ? g->coolDown : 0);
  ShowCharges();
}

void GadgetButtonUI::ShowCharges() {
  eng::Text* label = charges.Get();
  if (!label) return;
  const Gadget* g = selectedGadgetData;
  // A gadget of three charges with two left shows 2; at none left, or with a single-charge gadget,
  // the display is hidden.
  const bool shown = g && g->charges > 1 && g->currentCharge() > 0;
  eng::Transform* parent = label->transform().parent();
  // Switching the parent hides whatever surrounds the number too; a label without a parent is
  // switched itself.
  eng::GameObject& box = parent ? parent->gameObject() : label->gameObject();
  box.SetActive(shown);
  if (shown) chargesLabel_.Show(*label, g->currentCharge());
}

}  // namespace game

SF_REGISTER(game::GadgetButtonUI, "Game.GadgetButtonUI", SF_BASES(game::WheelButton));
