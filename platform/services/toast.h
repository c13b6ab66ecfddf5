#pragma once
// The phone's toast: a short message over everything for a moment, not touchable. Each shown
// toast is a journal line of the service "toast"; the window draws the one on show. A new toast
// replaces the one on show, as the phone's does.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ServiceHub;

class Toast {
 public:
  // The phone's two lengths: duration code 0 (short) and 1 (long), in seconds.
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;

  struct Shown {
    std::string text;
    double startedAt = 0;  // the hub's unscaled time
    float seconds = 0;
  };

  explicit Toast(ServiceHub& hub) : hub_(hub) {}

  // Any code but 1 is the short toast.
  void Show(std::string_view text, int durationCode);
  // The toast on show at the hub's unscaled time now, if any.
  const Shown* Current(double now) const;

 private:
  ServiceHub& hub_;
  std::optional<Shown> shown_;
};

}  // namespace platform
