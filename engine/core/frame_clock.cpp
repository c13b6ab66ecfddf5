/*
 * Turns each frame's real delta into game time and whole fixed steps. AdvanceRealTime comes first;
 * BeginFrame caps and scales the delta it left and adds it to the accumulator, from which
 * TakeFixedSteps draws.
 */
#include "engine/core/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

void FrameClock::AdvanceRealTime(float realDeltaSeconds) {
  realDelta_ = std::isfinite(realDeltaSeconds) ? std::max(realDeltaSeconds, 0.0f) : 0.0f;
  realtime_ += realDelta_;
}

void FrameClock::BeginFrame() {
  const float real = realDelta_;
  ++frameCount_;
  unscaledDeltaTime_ = std::min(real, maximumDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

int FrameClock::TakeFixedSteps() {
  const double step = fixedDeltaTime_;
  // At a step of 0.02, a backlog of 0.05 gives 2 steps and leaves 0.01. A backlog of 0.25 would
  // give 12, so 8 are taken, 4 are dropped and 0.01 stays.
  int steps = static_cast<int>(std::floor(accumulator_ / step));
  if (steps > kMaxFixedStepsPerFrame) {
    steps = kMaxFixedStepsPerFrame;
    // A frame this long would only be caught up by falling further behind.
    accumulator_ = std::fmod(accumulator_, step);
  } else {
    accumulator_ -= steps * step;
  }
  return steps;
}

void FrameClock::BeginFixedStep() {
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
}

void FrameClock::SetFixedDeltaTime(float seconds) {
  if (!(seconds >= 0.0001f) || !std::isfinite(seconds)) {
    Log::Error("fixed delta time " + std::to_string(seconds) + " is refused (minimum 0.0001 s)");
    return;
  }
  fixedDeltaTime_ = seconds;
}

float FrameClock::fixedUnscaledDeltaTime() const {
  // At scale 0.5 a 0.02 step spans 0.04 unscaled seconds; at scale 0 the plain step avoids
  // dividing by zero.
  return timeScale_ > 0 ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_;
}

void FrameClock::SetTimeScale(float scale) {
  timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}

void FrameClock::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  maximumDeltaTime_ = seconds;
}

}  // namespace eng
