#pragma once
// The scene's one input component: the joystick becomes a move vector, a drag on the look area a
// smoothed look vector, and the on-screen buttons flags. The controls call the press and release
// operations through their pointer events; whoever blocks input sets disableInput.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/components/move_input.h"

namespace game {

class InputManager : public eng::Component, public IMoveInput {
  SF_TYPE(InputManager)

  static constexpr float kDragScale = 140;  // pixels per second for a look of 1
  static constexpr float kMaxLook = 7;      // length of the unsmoothed look
  static constexpr float kLookDeadZone = 0.3f;
  static constexpr float kLookSmoothing = 15;  // per second
  static constexpr float kLookSnap = 0.01f;

  // The live one, or null. The first keeps the post; a second removes its object.
  static InputManager* instance(const eng::World& world) {
    return eng::CurrentInstance<InputManager>(world);
  }

  float camsensitivity = 1;
  eng::Ref<eng::VirtualJoystick> joystickMove;
  eng::Vec2 move;  // x forward, y sideways
  eng::Vec2 look;  // x pitch drag, y yaw drag
  bool isLooking = false;
  bool swing = false;
  bool jump = false;
  bool zip = false;
  bool focus = false;
  bool changeSkin = false;
  bool attack = false;
  bool trick = false;
  bool dodge = false;
  bool special = false;
  bool gadget = false;
  float mouseScrollDelta = 0;
  bool disableInput = false;

  template <class V>
  void Fields(V& v) {
    v("camsensitivity", camsensitivity);
    v("joystickMove", joystickMove);
  }

  void Awake() override;
  void Update() override;
  eng::Vec2 MoveVector() const override { return move; }
  void LockInput(bool locked) override { disableInput = locked; }
  bool InputLocked() const override { return disableInput; }
  void OnDestroy() override;

  void JumpPressed() { Press(jump); }
  void JumpReleased() { jump = false; }
  void SwingPressed() { Press(swing); }
  void SwingReleased() { swing = false; }
  void ZipPressed() { Press(zip); }
  void ZipReleased() { zip = false; }
  void AttackPressed() { Press(attack); }
  void AttackReleased() { attack = false; }
  void TrickPressed() { Press(trick); }
  void TrickReleased() { trick = false; }
  void SpecialPressed() { Press(special); }
  void SpecialReleased() { special = false; }
  void DodgePressed() { Press(dodge); }
  void DodgeReleased() { dodge = false; }
  void GadgetPressed() { Press(gadget); }
  void GadgetReleased() { gadget = false; }
  void FocusPressed() {
    if (!disableInput) focus = focusButtonHeld_ = true;
  }
  void FocusReleased() { focus = focusButtonHeld_ = false; }
  void LookPressed(const eng::PointerEventData* eventData);
  void LookReleased();
  void Reload();

  // The unsmoothed look of one drag step: scaled, clamped to kMaxLook, dead zone per axis. With
  // no time elapsed (time scale 0) there is no rate to speak of, so the target is 0.
  static eng::Vec2 DragTarget(eng::Vec2 pixels, float frameTime, float sensitivity);

 private:
  bool focusButtonHeld_ = false;  // the on-screen button keeps focus while it is down
  void Press(bool& flag) {
    if (!disableInput) flag = true;
  }
  void ClearAll();
  eng::Vec2 LookTarget(float frameTime);

  eng::Vec2 cachedTouchPos_;
  int lookFingerID_ = -1;
  eng::Vec2 targetLook_;
};

}  // namespace game
