#pragma once
// The current world's clocks, as game code reads them. Without a current world every value reads
// as at start-up and setters do nothing.
#include <cstdint>

namespace eng {

class Time {
 public:
  // Capped real delta times the time scale; fixedDeltaTime inside a fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Game time at the start of this frame (the fixed-step time inside a fixed step).
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
  // -1: no limit. The program's frame limiter and the headless step read it.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool inFixedTimeStep();
};

}  // namespace eng
