/*
 * Turns touches and on-screen controls into the values the game reads each frame. Button
 * operations set flags as their events arrive, while Update refreshes the move vector and the
 * smoothed look. For the look, LookPressed ties the drag to one finger, LookTarget measures how
 * far that finger moved since the last frame, and DragTarget makes a bounded rate of it. While
 * disableInput is set, presses are ignored and Update keeps the values cleared.
 */
#include "game/player/input/input_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/scene/time_manager.h"

namespace game {

void InputManager::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<InputManager>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  // Reached only by the component that kept the slot, so a later copy can't replace the posted
  // move input.
  IMoveInput::Post(world(), this);
}

void InputManager::OnDestroy() {
  eng::InstanceSlot<InputManager>* slot = world().FindService<eng::InstanceSlot<InputManager>>();
  if (!slot || slot->Get() != this) return;  // a second copy never posted itself
  slot->Release(*this);
  IMoveInput::Post(world(), nullptr);
}

void InputManager::ClearAll() {
  move = {};
  look = {};
  swing = jump = zip = attack = trick = dodge = special = gadget = false;
}

eng::Vec2 InputManager::DragTarget(eng::Vec2 pixels, float frameTime, float sensitivity) {
  // Only a positive, finite elapsed time and scale give a rate; anything else would be NaN or
  // infinite and stay in the smoothed look for good.
  const float scale = kDragScale / sensitivity;
  // A sensitivity of 0 makes the scale infinite and an infinite one makes it 0; both end here.
  if (!(frameTime > 0) || !std::isfinite(scale) || scale == 0) return {};
  // The axes cross over: a vertical drag drives x, the pitch, and a sideways drag y, the yaw. At
  // sensitivity 1, 14 pixels sideways in 0.02 s are 700 per second, a y of 5.
  eng::Vec2 t{pixels.y / frameTime / scale, pixels.x / frameTime / scale};
  if (!std::isfinite(t.x) || !std::isfinite(t.y)) return {};
  const float squared = t.x * t.x + t.y * t.y;
  // Both axes shrink by the same factor, which keeps the drag's direction: (6, 8) has length 10
  // and becomes (4.2, 5.6).
  if (squared > kMaxLook * kMaxLook) {
    const float k = kMaxLook / std::sqrt(squared);
    t = {t.x * k, t.y * k};
  }
  if (std::fabs(t.x) <= kLookDeadZone) t.x = 0;
  if (std::fabs(t.y) <= kLookDeadZone) t.y = 0;
  return t;
}

eng::Vec2 InputManager::LookTarget(float frameTime) {
  const eng::InputState& in = world().input();
  // With no finger on the screen the drag is over, even if no release event came.
  if (in.TouchCount() == 0) {
    isLooking = false;
    lookFingerID_ = -1;
    return {};
  }
  if (!isLooking || lookFingerID_ == -1) return {};
  for (const eng::Touch& touch : in.Touches()) {
    if (touch.fingerId != lookFingerID_) continue;
    const eng::Vec2 d{touch.position.x - cachedTouchPos_.x, touch.position.y - cachedTouchPos_.y};
    // The anchor follows the finger, so each frame counts only its own movement and a finger held
    // still gives 0.
    cachedTouchPos_ = touch.position;
    return DragTarget(d, frameTime, camsensitivity);
  }
  return {};
}

void InputManager::Update() {
  // Handed on before focus is worked out again below, so a change of the key reaches the time
  // manager one Update later.
  if (TimeManager* time = TimeManager::instance(world())) time->focus = focus;
  // The developer key reaches the input only in a developer run.
  focus = focusButtonHeld_ || world().input().GetKey(eng::Key::LeftControl);
  if (disableInput) {
    // Repeated every frame while blocked. A button held through the block has to be pressed again,
    // since nothing sets its flag afterwards.
    ClearAll();
    return;
  }
  if (eng::VirtualJoystick* stick = joystickMove.Get()) {
    move = {stick->Vertical(), stick->Horizontal()};
  } else {
    move = {};
  }
  const float dt = eng::Time::deltaTime(world());
  targetLook_ = LookTarget(dt);
  // At 0.02 s the share is 0.3, so a look of 0 with a target of 5 goes to 1.5, then 2.55. From a
  // fifteenth of a second upwards it reaches the target at once.
  const float k = std::min(std::max(kLookSmoothing * dt, 0.0f), 1.0f);
  look = {look.x + (targetLook_.x - look.x) * k, look.y + (targetLook_.y - look.y) * k};
  // The smoothing only ever nears 0, so the small remainder is cut off to bring the camera to
  // rest.
  if (std::fabs(look.x) < kLookSnap) look.x = 0;
  if (std::fabs(look.y) < kLookSnap) look.y = 0;
  // Comes after LookTarget on purpose: the anchor keeps up with the finger during a pause, so the
  // view doesn't leap when play resumes.
  if (TimeManager* time = TimeManager::instance(world()); time && time->pause) {
    look = {};
    targetLook_ = {};
  }
}

void InputManager::LookPressed(const eng::PointerEventData* eventData) {
  // No log line here or in the release: they come with every drag of the look area, and an
  // error line is kept for faults.
  if (disableInput || isLooking || !eventData) return;
  isLooking = true;
  cachedTouchPos_ = eventData->position;
  lookFingerID_ = -1;
  for (const eng::Touch& touch : world().input().Touches()) {
    const float dx = touch.position.x - cachedTouchPos_.x;
    const float dy = touch.position.y - cachedTouchPos_.y;
    // The finger is recognised by its position, which must all but equal that of the event. With
    // no match the id stays -1 and LookTarget gives 0.
    if (dx * dx + dy * dy < 1e-10f) lookFingerID_ = touch.fingerId;
  }
}

void InputManager::LookReleased() {
  if (disableInput) return;
  for (const eng::Touch& touch : world().input().Touches()) {
    // Lifting another finger, such as the one on the joystick, must not end the drag.
    if (touch.fingerId != lookFingerID_) continue;
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
      isLooking = false;
      lookFingerID_ = -1;
      targetLook_ = {};
    }
    return;
  }
}

void InputManager::Reload() {
  if (!disableInput) world().LoadScene(0);
}

}  // namespace game

SF_REGISTER(game::InputManager, "Game.InputManager", SF_BASES(eng::Component));
// Controls reach these operations by name, so renaming one here cuts off the controls that use it.
SF_OPERATIONS(game::InputManager, eng::Component,
              eng::op("JumpPressed", &game::InputManager::JumpPressed),
              eng::op("JumpReleased", &game::InputManager::JumpReleased),
              eng::op("SwingPressed", &game::InputManager::SwingPressed),
              eng::op("SwingReleased", &game::InputManager::SwingReleased),
              eng::op("ZipPressed", &game::InputManager::ZipPressed),
              eng::op("ZipReleased", &game::InputManager::ZipReleased),
              eng::op("AttackPressed", &game::InputManager::AttackPressed),
              eng::op("AttackReleased", &game::InputManager::AttackReleased),
              eng::op("TrickPressed", &game::InputManager::TrickPressed),
              eng::op("TrickReleased", &game::InputManager::TrickReleased),
              eng::op("SpecialPressed", &game::InputManager::SpecialPressed),
              eng::op("SpecialReleased", &game::InputManager::SpecialReleased),
              eng::op("DodgePressed", &game::InputManager::DodgePressed),
              eng::op("DodgeReleased", &game::InputManager::DodgeReleased),
              eng::op("GadgetPressed", &game::InputManager::GadgetPressed),
              eng::op("GadgetReleased", &game::InputManager::GadgetReleased),
              eng::op("FocusPressed", &game::InputManager::FocusPressed),
              eng::op("FocusReleased", &game::InputManager::FocusReleased),
              eng::op("LookPressed", &game::InputManager::LookPressed),
              eng::op("LookReleased", &game::InputManager::LookReleased),
              eng::op("Reload", &game::InputManager::Reload))
