#pragma once
// The event system's record of one pointer between its press and its release (internal to the
// UI's own sources).
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_system.h"

namespace eng {

struct UiSystem::Pointer {
  PointerEventData data;
  bool inUse = false;
  bool byPath = false;
  std::string path;
  Ref<GameObject> target;  // a press by path: the control it names
  Ref<GameObject> press;
  Ref<GameObject> click;
  Ref<GameObject> drag;
  std::int64_t seenFrame = 0;
  std::int64_t pressFrame = 0;
  // A release in the frame of its press waits for the next frame, so that the game's Update sees
  // the press at least once: a click of the mouse is often quicker than a frame.
  bool releaseDue = false;
  bool releaseCanceled = false;
  Vec2 releasePosition;
};

}  // namespace eng
