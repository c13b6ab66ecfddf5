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
};

}  // namespace eng
