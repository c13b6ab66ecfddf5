/*
 * Keeps the latest toast with its start time, so expiry is worked out on asking and needs no
 * timer.
 */
#include "platform/services/toast.h"

#include "platform/services/service_hub.h"

namespace platform {

void Toast::Show(std::string_view text, int durationCode) {
  const float seconds = durationCode == 1 ? kLongSeconds : kShortSeconds;
  hub_.journal().Write("toast", "show", {{"text", text}, {"duration", durationCode}});
  shown_ = Shown{std::string(text), hub_.now(), seconds};
}

const Toast::Shown* Toast::Current(double now) const {
  // The end is exclusive: a short toast started at 10.0 is gone at 12.0.
  if (!shown_ || now < shown_->startedAt || now >= shown_->startedAt + shown_->seconds) {
    return nullptr;
  }
  return &*shown_;
}

}  // namespace platform
