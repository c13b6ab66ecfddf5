#pragma once
// One request made of the phone's vibration motor, as the haptics journal keeps it.
#include <cstdint>
#include <string_view>

namespace platform {

enum class HapticKind {
  Medium,      // a one-shot medium impact
  Heavy,       // a one-shot heavy impact
  Transient,   // a short tick of the given intensity and sharpness
  Continuous,  // a steady buzz for a duration
  Stop,        // ends a continuous buzz
};

std::string_view HapticKindName(HapticKind kind);  // "medium", "heavy", ...

struct HapticPulse {
  std::uint64_t sequence = 0;  // 1 for the first pulse of the recorder
  double time = 0;             // its world's real time since start-up; 0 without one
  HapticKind kind = HapticKind::Medium;
  float intensity = 0;  // 0..1; for Transient and Continuous
  float sharpness = 0;  // 0..1; for Transient and Continuous
  float duration = 0;   // seconds; for Continuous
};

}  // namespace platform
