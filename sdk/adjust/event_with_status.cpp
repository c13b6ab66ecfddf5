/*
 * Formats an event result as rich text pieces for the console, each closing the colour tags it
 * opens. Time and message go in unchanged, while the token passes through MaskToken first.
 */
#include "sdk/adjust/event_with_status.h"

#include "platform/services/token_mask.h"

namespace quarlo::adjust {

std::string EventWithStatus::Status() const {
  return IsSuccess ? "<color=#00FF00><b>\u2713 SUCCESS</b></color>"
                   : "<color=#FF0000><b>\u2717 FAILURE</b></color>";
}

std::string EventWithStatus::TokenFormatted() const {
  return "<color=#FFFFFF>Token: " + platform::MaskToken(EventToken) + "</color>";
}

std::string EventWithStatus::TimeFormatted() const {
  return "<color=#FFFFFF>Time: " + Timestamp + "</color>";
}

std::string EventWithStatus::MessageFormatted() const {
  return "<color=#FFFFFF>Message: " + Message + "</color>";
}

}  // namespace quarlo::adjust
