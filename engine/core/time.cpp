/*
 * Turns static calls into reads and writes of a world's FrameClock. The overloads that take a
 * World go straight to that world's clock; the others look up the current world on each call
 * through Clock() or MutableClock(). With no current world, reads fall back to a clock that
 * nothing advances and writes are dropped. Nothing is cached here, so two calls in a row can reach
 * different worlds if the current one changes between them.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace eng {

float Time::deltaTime(const World& world) { return world.clock().deltaTime(); }
float Time::unscaledDeltaTime(const World& world) { return world.clock().unscaledDeltaTime(); }
// The cast to float costs precision as the value grows: from 131072 seconds (about 36 hours)
// neighbouring floats are 1/64 second apart, so measure a frame with deltaTime, not by subtracting
// two readings.
float Time::time(const World& world) { return static_cast<float>(world.clock().time()); }
float Time::unscaledTime(const World& world) {
  return static_cast<float>(world.clock().unscaledTime());
}
float Time::realtimeSinceStartup(const World& world) {
  return static_cast<float>(world.clock().realtimeSinceStartup());
}
float Time::fixedTime(const World& world) { return static_cast<float>(world.clock().fixedTime()); }
float Time::fixedDeltaTime(const World& world) { return world.clock().fixedDeltaTime(); }
float Time::fixedUnscaledDeltaTime(const World& world) {
  return world.clock().fixedUnscaledDeltaTime();
}
float Time::timeScale(const World& world) { return world.clock().timeScale(); }
float Time::maximumDeltaTime(const World& world) { return world.clock().maximumDeltaTime(); }
int Time::frameCount(const World& world) { return static_cast<int>(world.clock().frameCount()); }
int Time::targetFrameRate(const World& world) { return world.clock().targetFrameRate(); }
bool Time::inFixedTimeStep(const World& world) { return world.clock().inFixedTimeStep(); }

void Time::SetFixedDeltaTime(World& world, float seconds) {
  world.clock().SetFixedDeltaTime(seconds);
}
void Time::SetTimeScale(World& world, float scale) { world.clock().SetTimeScale(scale); }
void Time::SetMaximumDeltaTime(World& world, float seconds) {
  world.clock().SetMaximumDeltaTime(seconds);
}
void Time::SetTargetFrameRate(World& world, int framesPerSecond) {
  world.clock().SetTargetFrameRate(framesPerSecond);
}

namespace {

// The fallback clock is built on first use, so even a static initialiser elsewhere can read it.
// The reference may belong to the current world, so don't keep it beyond the call.
const FrameClock& Clock() {
  static const FrameClock startup;
  const World* world = World::CurrentOrNull();
  return world ? world->clock() : startup;
}

// Null instead of the startup clock, so no setter can change what later reads without a world
// return. A value set while no world is current is lost, not applied to the next one.
FrameClock* MutableClock() {
  World* world = World::CurrentOrNull();
  return world ? &world->clock() : nullptr;
}

}  // namespace

float Time::deltaTime() { return Clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Clock().time()); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup()); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime()); }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime(); }
float Time::fixedUnscaledDeltaTime() { return Clock().fixedUnscaledDeltaTime(); }
float Time::timeScale() { return Clock().timeScale(); }
float Time::maximumDeltaTime() { return Clock().maximumDeltaTime(); }
int Time::frameCount() { return static_cast<int>(Clock().frameCount()); }
int Time::targetFrameRate() { return Clock().targetFrameRate(); }
bool Time::inFixedTimeStep() { return Clock().inFixedTimeStep(); }

void Time::SetFixedDeltaTime(float seconds) {
  if (FrameClock* c = MutableClock()) c->SetFixedDeltaTime(seconds);
}
void Time::SetTimeScale(float scale) {
  if (FrameClock* c = MutableClock()) c->SetTimeScale(scale);
}
void Time::SetMaximumDeltaTime(float seconds) {
  if (FrameClock* c = MutableClock()) c->SetMaximumDeltaTime(seconds);
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  if (FrameClock* c = MutableClock()) c->SetTargetFrameRate(framesPerSecond);
}

}  // namespace eng
