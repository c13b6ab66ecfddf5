/*
 * Turns a pulse kind into the lower-case word the journal file stores; a value outside the
 * enumeration gives "unknown".
 */
#include "platform/haptics/haptic_pulse.h"

namespace platform {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Medium:
      return "medium";
    case HapticKind::Heavy:
      return "heavy";
    case HapticKind::Transient:
      return "transient";
    case HapticKind::Continuous:
      return "continuous";
    case HapticKind::Stop:
      return "stop";
  }
  return "unknown";
}

}  // namespace platform
