#pragma once
// What a playing state runs for one of its clip's named events.
#include <functional>

#include "engine/anim/clip_event.h"

namespace eng {

using AnimEventHandler = std::function<void(const ClipEvent& event)>;

}  // namespace eng
