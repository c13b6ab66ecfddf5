#pragma once
// Records the package declares for trying the bus out; nothing raises or binds them.
#include <cstdint>

#include "sdk/core/events/event_type_info.h"

namespace quarlo {

struct TestEvent {
  QUARLO_EVENT_TYPE(TestEvent)
};

struct PlayerEvent {
  QUARLO_EVENT_TYPE(PlayerEvent)
  std::int32_t health = 0;
  std::int32_t mana = 0;
};

}  // namespace quarlo
