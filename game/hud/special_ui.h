#pragma once
// The HUD special button: the gadget button's twin for skills. It fires the selected skill by
// raising the special input for one frame once its cooldown is over, opens the wheel of the six
// skill slots on a hold, and counts the cooldowns of the wheel's skills down while it is shown.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/ui_event.h"
#include "game/hud/skill_wheel_slot.h"
#include "game/hud/wheel_button.h"

namespace game {

class Skill;

class SpecialUI : public WheelButton {
  SF_TYPE(SpecialUI)

  static constexpr const char* kDefaultSlotKey = "default_skill_index";
  static constexpr int kDefaultSlot = 1;

  std::vector<eng::Ref<SkillWheelSlot>> slots;  // the index is the slot number
  Skill* selectedSkillData = nullptr;
  eng::UiEvent<Skill*> onSpecialSkillSelected;  // one frame after a skill is fired

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("fillEffect", fillEffect);
    v("cooldown", cooldown);
    v("itemName", itemName);
    v("skillWheel", wheel);
    v("arrow", arrow);
    v("slots", slots);
    v("selectedSkillData", selectedSkillData);
    v("onSpecialSkillSelected", onSpecialSkillSelected);
  }

  void OnEnable() override;
  // Shows the selection and stores its slot as the default.
  void SetDefaultSkill();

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
  float PointingAngle(eng::Vec2 drag, float arrowAngle) const override;
  int SectorAt(float angle) const override;

 private:
  SkillWheelSlot* Slot(int slot) const;
};

}  // namespace game
