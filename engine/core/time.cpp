#include "engine/core/time.h"

#include "engine/core/world.h"

namespace eng {
namespace {

const FrameClock& Clock() {
  static const FrameClock startup;
  const World* world = World::CurrentOrNull();
  return world ? world->clock() : startup;
}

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
