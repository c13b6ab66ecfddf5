#pragma once
// One pointer (a finger, the mouse, or a press by path) as the event handlers see it. It is an
// Object so that operations bound in data can take it as their argument; the event system owns
// it and reuses it for the pointer's next press, so handlers must not keep it.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace eng {

class PointerEventData final : public Object {
 public:
  // The finger id of a touch (the mouse is finger 0); presses by path use negative ids.
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event of this pointer
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> pointerDrag;            // the object that takes the drag events
  Ref<GameObject> pointerCurrentRaycast;  // the topmost target under the pointer
};

}  // namespace eng
