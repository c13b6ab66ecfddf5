/*
 * Turns one finger's position over an area into a deflection, and moves the handle to match. The
 * press or drag that takes the stick records its pointer id, and other pointers are ignored until
 * it is released. While no finger holds it, the direction is read from the input state's virtual
 * axis instead.
 */
#include "engine/ui/virtual_joystick.h"

#include <optional>

#include "engine/core/world.h"
#include "engine/data/enum_registry.h"

namespace eng {

RectTransform* VirtualJoystick::background() const {
  if (RectTransform* b = background_.Get()) return b;
  return GetComponent<RectTransform>();
}

// Keeps the allowed axes, applies the dead zone and the rim.
Vec2 VirtualJoystick::Shape(Vec2 raw) const {
  // The locked axis is cleared before measuring, so sideways movement on a vertical stick cannot
  // lift it out of the dead zone.
  if (axes_ == JoystickAxes::Horizontal) raw.y = 0;
  if (axes_ == JoystickAxes::Vertical) raw.x = 0;
  const float length = raw.Magnitude();
  if (!(length > deadZone_)) return {};
  // {3, 4} has length 5 and becomes {0.6, 0.8}. Lengths between the dead zone and 1 pass unscaled,
  // so the output jumps from 0 to the dead zone's edge.
  return length > 1 ? raw / length : raw;
}

Vec2 VirtualJoystick::Direction() const {
  if (!isActiveAndEnabled()) return {};
  if (held_) return input_;
  const std::optional<Vec2> axis = world().input().VirtualAxis(virtualAxis_);
  if (!axis) return {};
  Vec2 v = *axis;
  if (axes_ == JoystickAxes::Horizontal) v.y = 0;
  if (axes_ == JoystickAxes::Vertical) v.x = 0;
  return Vec2::ClampMagnitude(v, 1);
}

void VirtualJoystick::Follow(Vec2 screenPoint) {
  const RectTransform* area = background();
  Vec2 local;
  if (!area || !area->ScreenToLocal(screenPoint, local)) return;
  const UiRect r = area->rect();
  const Vec2 half = r.size() * 0.5f;
  // A collapsed area would divide by zero; the last deflection stays instead.
  if (half.x <= 0 || half.y <= 0) return;
  const Vec2 offset = local - r.center();
  input_ = Shape({offset.x / half.x, offset.y / half.y});
  PlaceHandle();
}

void VirtualJoystick::PlaceHandle() {
  RectTransform* h = handle_.Get();
  const RectTransform* area = background();
  if (!h || !area) return;
  const Vec2 half = area->rect().size() * 0.5f;
  // With a half size of 100, an input of 0.5 and a range of 1, the handle sits 50 from its rest
  // position.
  h->SetAnchoredPosition(Vec2::Scale(input_, half) * handleRange_);
}

void VirtualJoystick::ForcePointerUp() {
  held_ = false;
  input_ = {};
  PlaceHandle();
}

void VirtualJoystick::OnPointerDown(const PointerEventData& data) {
  if (held_ && data.pointerId != pointerId_) return;  // a second finger does not take over
  held_ = true;
  pointerId_ = data.pointerId;
  Follow(data.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& data) {
  if (held_ && data.pointerId != pointerId_) return;  // a second finger does not take over
  held_ = true;
  pointerId_ = data.pointerId;
  Follow(data.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& data) {
  if (held_ && data.pointerId == pointerId_) ForcePointerUp();
}

void VirtualJoystick::Awake() { EnsureRectTransform(gameObject()); }

// Without this a stick switched off in mid-drag would still be held when it is switched on again.
void VirtualJoystick::OnDisable() { ForcePointerUp(); }

}  // namespace eng

SF_REGISTER_ENUM(eng::JoystickAxes, "Eng.JoystickAxes", Both, Horizontal, Vertical);
SF_REGISTER(eng::VirtualJoystick, "Eng.VirtualJoystick", SF_BASES(eng::Component));
