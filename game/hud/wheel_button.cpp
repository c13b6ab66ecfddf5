/*
 * Turns pointer events on a HUD button into a quick shot or a pick from a radial wheel. OnPressed
 * starts the hold and turns the joystick off, Update counts the hold and steps the wheel once it
 * is long enough, and both a release and a delayed slot tap end in Done. Done applies the
 * selection, gives back what the wheel took and presses the input, which a routine releases a
 * frame later. Subclasses supply slots, selection, cooldowns and input through virtual methods.
 * OnDisable unwinds a press that is cut short.
 */
#include "game/hud/wheel_button.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/time_manager.h"
#include "game/hud/wheel_geometry.h"
#include "game/hud/wheel_label.h"
#include "game/hud/wheel_slot.h"
#include "game/player/input/input_manager.h"

namespace game {

namespace {

// Without event data the pointer is taken to be at the centre of the component's own rectangle.
eng::Vec2 PointerPosition(const eng::PointerEventData* eventData, const eng::Component& self) {
  if (eventData) return eventData->position;
  const eng::RectTransform* rect = self.GetComponent<eng::RectTransform>();
  return rect ? rect->ScreenCenter() : eng::Vec2{};
}

}  // namespace

eng::VirtualJoystick* WheelButton::Joystick() const {
  InputManager* input = InputManager::instance(world());
  return input ? input->joystickMove.Get() : nullptr;
}

void WheelButton::OnPressed(const eng::PointerEventData* eventData) {
  holdTimer = 0;
  holding = true;
  // Both points start equal, so the drag is zero until the finger moves.
  baseTouchPoint = currentTouchPoint = PointerPosition(eventData, *this);
  if (eng::VirtualJoystick* stick = Joystick()) stick->SetEnabled(false);
}

void WheelButton::OnDrag(const eng::PointerEventData* eventData) {
  currentTouchPoint = PointerPosition(eventData, *this);
}

void WheelButton::OnEndDrag(const eng::PointerEventData* eventData) {
  baseTouchPoint = PointerPosition(eventData, *this);
}

void WheelButton::OnRelease() {
  // After a slot tap closing is already set, so the release that follows leaves the work to the
  // pending Done. A release without a press is dropped too.
  if (closing || !holding) return;
  closing = true;
  Done();
}

void WheelButton::OnSlotSelected(int slot) {
  if (closing || slot < 0 || slot >= SlotCount()) return;
  const WheelSlot* tapped = SlotAt(slot);
  if (!tapped || tapped->locked) return;
  Highlight(slot);
  // While selected is set OpenWheel skips WheelStep, so the drag cannot replace the tapped slot
  // before Done runs.
  selected = closing = true;
  Invoke("Done", kSlotTapDelay);
}

void WheelButton::Highlight(int slot) {
  // The old slot is cleared before the new one is set, so picking the slot already highlighted
  // leaves it highlighted.
  if (selectedIndex >= 0 && selectedIndex < SlotCount()) {
    if (WheelSlot* old = SlotAt(selectedIndex)) old->SetSelection(false);
  }
  if (WheelSlot* now = SlotAt(slot)) now->SetSelection(true);
  selectedIndex = slot;
  Choose(slot);
}

void WheelButton::Done() {
  CancelInvoke("Done");
  selected = closing = false;
  Apply();
  // The next opening starts from nothing highlighted.
  if (selectedIndex >= 0 && selectedIndex < SlotCount()) {
    if (WheelSlot* old = SlotAt(selectedIndex)) old->SetSelection(false);
  }
  selectedIndex = -1;
  // The wheel's own input block must be lifted before disableInput is read below, or a pick from
  // the open wheel would refuse its own press.
  LiftWheelHold();
  // Someone else's input lock refuses the press, and then nothing was fired to announce.
  InputManager* input = InputManager::instance(world());
  if (input && !input->disableInput && ReadyToFire()) {
    // A release still pending from the previous shot is stopped, so that it does not cut this
    // press short.
    if (releasePending_) StopRoutine(release_);
    PressInput(*input);
    releasePending_ = true;
    release_ = StartRoutine(ReleaseNextFrame());
  }
  if (eng::VirtualJoystick* stick = Joystick()) stick->SetEnabled(true);
}

void WheelButton::LiftWheelHold() {
  if (wheelOpened_) {
    wheelOpened_ = false;
    if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = 1;
    if (InputManager* input = InputManager::instance(world())) input->disableInput = false;
  }
  holding = false;
  if (eng::GameObject* w = wheel.Get()) w->SetActive(false);
}

eng::Routine WheelButton::ReleaseNextFrame() {
  co_await eng::NextFrame{};
  // Cleared before the listeners run, so that a listener that disables the button does not make
  // OnDisable release the input a second time.
  releasePending_ = false;
  if (InputManager* input = InputManager::instance(world())) ReleaseInput(*input);
  RaiseSelected();
}

void WheelButton::OnDisable() {
  // Whatever this press took (the wheel's slow motion and input block, the stick, a raised input
  // flag) goes back now: the routine and the pending closing that would have returned it stop
  // with the button.
  CancelInvoke("Done");
  // Read before LiftWheelHold clears holding, so the stick is switched back on only when a press
  // was under way.
  const bool pressed = holding || closing;
  LiftWheelHold();
  selected = closing = false;
  if (selectedIndex >= 0 && selectedIndex < SlotCount()) {
    if (WheelSlot* old = SlotAt(selectedIndex)) old->SetSelection(false);
  }
  selectedIndex = -1;
  if (releasePending_) {
    releasePending_ = false;
    StopRoutine(release_);
    if (InputManager* input = InputManager::instance(world())) ReleaseInput(*input);
  }
  if (pressed) {
    if (eng::VirtualJoystick* stick = Joystick()) stick->SetEnabled(true);
  }
}

void WheelButton::Update() {
  const float frameTime = eng::Time::deltaTime(world());
  TickCooldowns(frameTime);
  if (holding) {
    holdTimer += frameTime;
    // This is called on each frame past the limit, not just the first, which is how the wheel
    // keeps following the drag.
    if (holdTimer > kHoldToOpen) OpenWheel();
  }
  ShowReadiness();
}

void WheelButton::OpenWheel() {
  wheelOpened_ = true;
  if (eng::GameObject* w = wheel.Get()) w->SetActive(true);
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = kWheelTimeScale;
  if (!selected) WheelStep();
}

void WheelButton::WheelStep() {
  if (InputManager* input = InputManager::instance(world())) input->disableInput = true;
  if (eng::VirtualJoystick* stick = Joystick()) stick->ForcePointerUp();
  const eng::Vec2 drag = WheelDrag(baseTouchPoint, currentTouchPoint);
  // A drag inside the dead zone comes back as zero and points straight up, so a wheel opened
  // without dragging picks slot 0 if that slot is there and unlocked.
  if (drag.x == 0 && drag.y == 0) currentTouchPoint = baseTouchPoint;
  eng::Transform* a = arrow.Get();
  // Without an arrow the wheel still follows the finger, from the angle it read last.
  eng::Vec3 euler = a ? a->localEulerAngles() : eng::Vec3{0, 0, pointedAngle_};
  const float angle = PointingAngle(drag, euler.z);
  // fmod keeps the sign, so an angle of -60 needs the full turn added to be stored as 300, within
  // the range an arrow reads.
  pointedAngle_ = std::fmod(angle, 360.0f);
  if (pointedAngle_ < 0) pointedAngle_ += 360;
  if (a) {
    euler.z = angle;
    a->SetLocalEulerAngles(euler);
  }
  const int slot = SectorAt(angle);
  // An empty sector or a locked slot leaves the earlier highlight and choice in place.
  if (slot < 0 || slot == selectedIndex) return;
  const WheelSlot* pointed = SlotAt(slot);
  if (!pointed || pointed->locked) return;
  Highlight(slot);
}

float WheelButton::PointingAngle(eng::Vec2 drag, float /*arrowAngle*/) const {
  return WheelAngle(drag);
}

// Sectors are centred on their slots: 100 degrees gives floor((100 + 30) / 60) = 2, and 340 gives
// 6, which wraps to slot 0.
int WheelButton::SectorAt(float angle) const { return WheelSector(angle, SlotCount()); }

int WheelButton::StoredSlot(std::string_view key, int fallback) const {
  int slot = eng::Prefs::GetInt(world(), key, fallback);
  // With a fallback of 1, a stored 7 reads as 1 on a wheel of six slots and ends as -1 on a wheel
  // of one.
  if (slot < 0 || slot >= SlotCount()) slot = fallback;
  return slot >= 0 && slot < SlotCount() ? slot : -1;
}

void WheelButton::ShowCooldown(float left, float coolDown) {
  currentCooldown = left > 0 ? left : 0;
  targetFillAmount = CooldownFill(coolDown, currentCooldown, SelectedCooldownDivisor(world()));
  if (eng::Image* fill = fillEffect.Get()) fill->SetFillAmount(targetFillAmount);
  if (eng::Text* label = cooldown.Get()) {
    const bool waiting = targetFillAmount != 1;
    label->gameObject().SetActive(waiting);
    // The label is written only while waiting; a ready button hides it and leaves its old text
    // alone.
    if (waiting) cooldownLabel_.Show(*label, currentCooldown);
  }
}

void WheelButton::ShowItemName(const std::string* name) {
  eng::Text* label = itemName.Get();
  if (!label) return;
  label->gameObject().SetActive(name != nullptr);
  if (name) label->SetText(WrapWords(*name, kNameLineChars));
}

}  // namespace game

SF_REGISTER(game::WheelButton, "Game.WheelButton", SF_BASES(eng::Component));
// The name Done has to match the string given to Invoke and CancelInvoke above.
SF_OPERATIONS(game::WheelButton, eng::Component,
              eng::op("OnPressed", &game::WheelButton::OnPressed),
              eng::op("OnDrag", &game::WheelButton::OnDrag),
              eng::op("OnEndDrag", &game::WheelButton::OnEndDrag),
              eng::op("OnRelease", &game::WheelButton::OnRelease),
              eng::op("OnSlotSelected", &game::WheelButton::OnSlotSelected),
              eng::op("Done", &game::WheelButton::Done))
