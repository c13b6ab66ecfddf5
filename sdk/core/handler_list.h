#pragma once
// The ordered handler lists of the event bindings and the preference change handlers are the
// engine's events: same snapshot rules, same tokens.
#include "engine/core/event.h"

namespace quarlo {

using HandlerToken = eng::EventToken;

template <class... Args>
using HandlerList = eng::Event<Args...>;

}  // namespace quarlo
