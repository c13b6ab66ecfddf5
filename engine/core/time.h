#pragma once
// A world's clocks, as game code reads them: each call names the world whose clocks it means.
#include <cstdint>

namespace eng {

class World;

class Time {
 public:
  // Capped real delta times the time scale; fixedDeltaTime inside a fixed step.
  static float deltaTime(const World& world);
  static float unscaledDeltaTime(const World& world);
  // Game time at the start of this frame (the fixed-step time inside a fixed step).
  static float time(const World& world);
  static float unscaledTime(const World& world);
  static float realtimeSinceStartup(const World& world);
  static float fixedTime(const World& world);
  static float fixedDeltaTime(const World& world);
  static void SetFixedDeltaTime(World& world, float seconds);
  static float fixedUnscaledDeltaTime(const World& world);
  static float timeScale(const World& world);
  static void SetTimeScale(World& world, float scale);  // clamped to >= 0
  static float maximumDeltaTime(const World& world);
  static void SetMaximumDeltaTime(World& world, float seconds);
  static int frameCount(const World& world);
  // -1: no limit. The program's frame limiter and the headless step read it.
  static int targetFrameRate(const World& world);
  static void SetTargetFrameRate(World& world, int framesPerSecond);
  static bool inFixedTimeStep(const World& world);

  // The current world's clocks; without a current world every value reads as at start-up and
  // setters do nothing.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool inFixedTimeStep();
};

}  // namespace eng
