#pragma once
// A HUD on a 1920 x 1080 screen with the scene registry, save data, time manager, input and its
// joystick, a hero with a combat hub, and both wheel buttons wired through pointer bindings as
// the scene wires them: the gadget button with four slots (slot 3 locked) and the special
// button with six (slots 3 and 5 locked). Each slot holds its own gadget or skill; the gadget
// slots carry a name label and a canvas group, and both buttons a name label.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/hud/gadget_button_ui.h"
#include "game/hud/special_ui.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/skill_state_info.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/player_state_base.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class HudGadgetState : public PlayerStateBase, public IGadgetStateInfo {
  SF_TYPE(HudGadgetState)
  const Gadget* gadget = nullptr;
  const Gadget* GadgetData() const override { return gadget; }
  bool OnlyGround() const override { return false; }
  bool OnlyAir() const override { return false; }
  bool IsGlideSwitcher() const override { return false; }
};

class HudSkillState : public PlayerStateBase, public ISkillStateInfo {
  SF_TYPE(HudSkillState)
  const Skill* skill = nullptr;
  const Skill* SkillData() const override { return skill; }
  bool AllowUseAirborne() const override { return true; }
};

class HudFixture : public eng::test::WorldFixture {
 protected:
  static constexpr eng::Vec2 kGadgetButton{1700, 200};
  static constexpr eng::Vec2 kSpecialButton{1500, 200};
  static constexpr eng::Vec2 kStick{200, 200};

  HudFixture();
  void SetUp() override;
  void TearDown() override;

  // A gadget at level 1 with this cooldown and these charges, full.
  void MakeGadget(Gadget& g, const std::string& name, float coolDown, int charges);
  // Down on the button, then frames of holding (each a frame of the world).
  void PressGadget(int framesHeld = 0);
  void PressSpecial(int framesHeld = 0);
  // Where a drag of this length toward a slot's sector centre ends.
  static eng::Vec2 Toward(eng::Vec2 from, float degrees, float length = 200);
  eng::Vec2 SlotCentre(const WheelSlot& slot) const;

  eng::UiTestDriver& driver() { return driver_; }

 public:
  eng::UiTestDriver driver_;
  eng::GameObject* hud = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  TimeManager* timeManager = nullptr;
  InputManager* input = nullptr;
  eng::VirtualJoystick* stick = nullptr;
  CombatManager* hub = nullptr;
  std::array<Gadget, 4> gadgets;
  std::array<Skill, 6> skills;
  std::vector<HudGadgetState*> gadgetStates;
  std::vector<HudSkillState*> skillStates;

  GadgetButtonUI* gadgetButton = nullptr;
  std::vector<GadgetWheelSlot*> gadgetSlots;
  eng::GameObject* gadgetWheel = nullptr;
  eng::Transform* gadgetArrow = nullptr;
  eng::Image* gadgetFill = nullptr;
  eng::Text* gadgetCooldown = nullptr;
  eng::Text* gadgetCharges = nullptr;
  eng::Text* gadgetName = nullptr;
  std::vector<Gadget*> gadgetEvents;

  SpecialUI* specialButton = nullptr;
  std::vector<SkillWheelSlot*> skillSlots;
  eng::GameObject* skillWheel = nullptr;
  eng::Transform* specialArrow = nullptr;
  eng::Text* specialCooldown = nullptr;
  eng::Text* specialName = nullptr;
  std::vector<Skill*> skillEvents;

 private:
  eng::GameObject& Widget(const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                          eng::GameObject* parent);
  void BindButton(eng::GameObject& button);
  void BuildGadgetButton();
  void BuildSpecialButton();
  void BuildHero();
};

}  // namespace game::test
