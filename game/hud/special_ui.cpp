/*
 * Ties the shared wheel button to skills, answering the base class's calls about slots, selection,
 * readiness and input from the skill slots. OnEnable loads the slots and takes the selection from
 * the stored index; after that Choose changes selectedSkillData, and Apply hands it to the combat
 * hub and stores its slot. The cooldown lives in the Skill itself, so the slots, the button's fill
 * and ReadyToFire read one value.
 */
#include "game/hud/special_ui.h"

#include <cstddef>

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/foundation/assets/skill.h"
#include "game/hud/player_combat.h"
#include "game/hud/wheel_geometry.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"

namespace game {

SkillWheelSlot* SpecialUI::Slot(int slot) const {
  if (slot < 0 || slot >= SlotCount()) return nullptr;
  return slots[static_cast<std::size_t>(slot)].Get();
}

WheelSlot* SpecialUI::SlotAt(int slot) const { return Slot(slot); }

void SpecialUI::OnEnable() {
  // The slots load their skills first, because the selection below is read from one of them.
  for (const eng::Ref<SkillWheelSlot>& s : slots) {
    if (SkillWheelSlot* slot = s.Get()) slot->Initiate();
  }
  const SkillWheelSlot* slot = Slot(StoredSlot(kDefaultSlotKey, kDefaultSlot));
  selectedSkillData = slot ? slot->skillData : nullptr;
  SetDefaultSkill();
  selectedIndex = -1;
}

void SpecialUI::SetDefaultSkill() {
  const Skill* chosen = selectedSkillData;
  for (eng::Image* image : {icon.Get(), fillEffect.Get()}) {
    if (!image) continue;
    image->gameObject().SetActive(chosen != nullptr);
    if (chosen) image->SetSprite(chosen->skillImg);
  }
  ShowItemName(chosen ? &chosen->skillName : nullptr);
  // The last slot holding the selection wins, so a skill in slots 1 and 4 stores 4. A null
  // selection matches empty slots, and no match at all stores 0.
  int stored = 0;
  for (int i = 0; i < SlotCount(); ++i) {
    const SkillWheelSlot* slot = Slot(i);
    if (slot && slot->skillData == chosen) stored = i;
  }
  eng::Prefs::SetInt(world(), kDefaultSlotKey, stored);
}

void SpecialUI::Choose(int slot) {
  const SkillWheelSlot* s = Slot(slot);
  selectedSkillData = s ? s->skillData : nullptr;
}

void SpecialUI::Apply() {
  if (CombatManager* hub = LivePlayerCombat(world())) hub->SetSkill(selectedSkillData);
  SetDefaultSkill();
}

bool SpecialUI::ReadyToFire() const {
  return selectedSkillData && selectedSkillData->currentCooldown <= 0;
}

void SpecialUI::PressInput(InputManager& input) { input.SpecialPressed(); }

void SpecialUI::ReleaseInput(InputManager& input) { input.SpecialReleased(); }

void SpecialUI::RaiseSelected() { onSpecialSkillSelected.Raise(selectedSkillData); }

// The result depends on where the arrow stands. A drag 60 degrees to the right of up reads -60,
// slot 0, with the arrow at 0; with the arrow at 200 it is turned up to 300, slot 5.
float SpecialUI::PointingAngle(eng::Vec2 drag, float arrowAngle) const {
  return UnwrappedWheelAngle(drag, arrowAngle);
}

int SpecialUI::SectorAt(float angle) const {
  const int slot = SpecialWheelSector(angle);
  return slot < SlotCount() ? slot : -1;
}

void SpecialUI::TickCooldowns(float frameTime) {
  for (int i = 0; i < SlotCount(); ++i) {
    SkillWheelSlot* slot = Slot(i);
    Skill* skill = slot ? slot->skillData : nullptr;
    if (!skill) {
      // A skill equipped in the menu since shows up without the wheel being opened again.
      if (slot) slot->Reload();
      continue;
    }
    // A skill in two slots still cools down at one speed.
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) {
      const SkillWheelSlot* earlier = Slot(j);
      seen = earlier && earlier->skillData == skill;
    }
    if (!seen) skill->DecreseCooldown(frameTime);
  }
}

void SpecialUI::ShowReadiness() {
  const Skill* s = selectedSkillData;
  // With no selection both numbers are 0, which CooldownFill takes as ready, so the countdown is
  // hidden.
  ShowCooldown(s ? s->currentCooldown : 0, s ? s->coolDown : 0);
}

}  // namespace game

SF_REGISTER(game::SpecialUI, "Game.SpecialUI", SF_BASES(game::WheelButton));
