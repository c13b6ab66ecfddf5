#pragma once
// What the gadget button and the special button share: a tap fires the selection at once; a
// hold past kHoldToOpen opens a radial wheel in slow motion with the rest of the input blocked,
// a drag points at a slot, and the release (or a tap on a slot) picks it and fires it.
//
// The slow motion and the input block belong to the wheel: they are lifted only by a press that
// opened it, or when the button goes away while it is open. A tap leaves whatever another
// system set (a finished fight's slow motion, a panel's input lock) as it was.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/hud/readiness.h"

namespace eng {
class VirtualJoystick;
}  // namespace eng

namespace game {

class InputManager;
class WheelSlot;

class WheelButton : public eng::Component {
  SF_TYPE(WheelButton)

  static constexpr float kHoldToOpen = 0.3f;  // game seconds; exactly this is still a tap
  static constexpr float kSlotTapDelay = 0.1f;
  static constexpr float kWheelTimeScale = 0.2f;
  static constexpr std::size_t kNameLineChars = 9;

  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> fillEffect;  // readiness: 0 just used, 1 ready
  eng::Ref<eng::Text> cooldown;     // whole seconds left, shown while not ready
  eng::Ref<eng::Text> itemName;     // the selection's name, fitted to the button
  eng::Ref<eng::GameObject> wheel;  // shown while open
  eng::Ref<eng::Transform> arrow;   // turned toward the drag

  // Run-time state, read by tests.
  float targetFillAmount = 1;
  float currentCooldown = 0;
  float holdTimer = 0;
  bool holding = false;
  eng::Vec2 baseTouchPoint;
  eng::Vec2 currentTouchPoint;
  bool selected = false;  // a slot was tapped and the closing is pending
  bool closing = false;   // a release is ignored
  int selectedIndex = -1;

  // --- bound to pointer events in the scene ---
  void OnPressed(const eng::PointerEventData* eventData);
  void OnDrag(const eng::PointerEventData* eventData);
  void OnEndDrag(const eng::PointerEventData* eventData);
  void OnRelease();
  // A tap on a wheel slot: picked, and the wheel closes kSlotTapDelay later. Locked slots, slots
  // the wheel does not have, and taps while a closing is pending are ignored.
  void OnSlotSelected(int slot);
  void Done();

  void Update() override;
  void OnDisable() override;

  // Whether this press opened the wheel (and so owns the slow motion and the input block).
  bool wheelOpened() const { return wheelOpened_; }

 protected:
  WheelButton() = default;

  virtual int SlotCount() const = 0;
  virtual WheelSlot* SlotAt(int slot) const = 0;
  // Makes the slot's content the selection.
  virtual void Choose(int slot) = 0;
  // Hands the selection to the combat hub, shows it and stores it as the default.
  virtual void Apply() = 0;
  virtual bool ReadyToFire() const = 0;
  virtual void PressInput(InputManager& input) = 0;
  virtual void ReleaseInput(InputManager& input) = 0;
  virtual void RaiseSelected() = 0;
  // Cooldowns of the wheel's contents, in game time, only while the button is active.
  virtual void TickCooldowns(float frameTime) = 0;
  virtual void ShowReadiness() = 0;
  // Where the drag points, given the arrow's current angle, and the slot there (-1 for none).
  virtual float PointingAngle(eng::Vec2 drag, float arrowAngle) const;
  virtual int SectorAt(float angle) const;

  // Slot index from the stored default: missing, negative or beyond the wheel reads as
  // fallback, and -1 when the wheel does not have that slot either.
  int StoredSlot(std::string_view key, int fallback) const;
  void ShowCooldown(float left, float coolDown);
  // Set when the selection changes, never per frame; no selection hides it.
  void ShowItemName(const std::string* name);
  eng::VirtualJoystick* Joystick() const;

 private:
  void OpenWheel();
  void WheelStep();
  void Highlight(int slot);
  void LiftWheelHold();
  eng::Routine ReleaseNextFrame();

  bool wheelOpened_ = false;
  float pointedAngle_ = 0;  // 0 to 360, as an arrow reads
  bool releasePending_ = false;
  eng::RoutineHandle release_;
  WholeNumberLabel cooldownLabel_;
};

}  // namespace game
