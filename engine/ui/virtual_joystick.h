#pragma once
// The on-screen stick. A press inside its area and the drag that follows deflect it: the offset
// from the area's centre over the area's half size gives each axis, a deflection inside the dead
// zone reads 0 and one beyond the rim reads as on the rim. The handle follows, up to handleRange
// times the half size.
//
// With no finger on it the axes come from the input state's virtual axis (WASD or a script set
// "move": x sideways, y forward), kept to length 1, so keys and scripts steer exactly as a finger
// would; a finger on the stick wins. A switched-off stick reads 0 and takes no pointer events.
// ForcePointerUp lets go as if the finger had lifted, for panels and wheels that must stop a held
// move; the same finger moving on takes the stick again.
#include <string>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class JoystickAxes { Both, Horizontal, Vertical };

class VirtualJoystick final : public Component,
                              public PointerDownHandler,
                              public DragHandler,
                              public PointerUpHandler {
  SF_TYPE(VirtualJoystick)

  // Each in -1..1.
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vec2 Direction() const;
  bool held() const { return held_; }
  void ForcePointerUp();

  RectTransform* background() const;  // the area: the stick's own rect unless set
  RectTransform* knob() const {
    return handle_.Get();
  }  // the moving part ("handle" is the
     // object handle every Object has)
  void SetBackground(RectTransform* area) { background_ = area; }
  void SetHandle(RectTransform* handle) { handle_ = handle; }
  float handleRange() const { return handleRange_; }
  void SetHandleRange(float range) { handleRange_ = range; }
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
  JoystickAxes axes() const { return axes_; }
  void SetAxes(JoystickAxes axes) { axes_ = axes; }
  const std::string& virtualAxis() const { return virtualAxis_; }
  void SetVirtualAxis(std::string name) { virtualAxis_ = std::move(name); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("background", background_);
    v("handle", handle_);
    v("handleRange", handleRange_);
    v("deadZone", deadZone_);
    v("axes", axes_);
    v("virtualAxis", virtualAxis_);
  }

 private:
  Vec2 Shape(Vec2 raw) const;
  void Follow(Vec2 screenPoint);
  void PlaceHandle();

  Ref<RectTransform> background_;
  Ref<RectTransform> handle_;
  float handleRange_ = 1;
  float deadZone_ = 0;
  JoystickAxes axes_ = JoystickAxes::Both;
  std::string virtualAxis_ = "move";
  Vec2 input_;
  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace eng
