#include "engine/core/application.h"

#include "engine/core/world.h"

#ifndef SF_VERSION_TEXT
#error "SF_VERSION_TEXT must be defined by the build"
#endif

namespace eng {

void Application::Pause(bool paused) {
  if (World* world = World::CurrentOrNull()) world->QueuePause(paused);
}

void Application::Quit() {
  if (World* world = World::CurrentOrNull()) world->QueueQuit();
}

bool Application::isPaused() {
  const World* world = World::CurrentOrNull();
  return world && world->paused();
}

Event<bool>& Application::pauseChanged() {
  return World::Current().Service<ApplicationEvents>().pauseChanged;
}

Event<>& Application::quitting() { return World::Current().Service<ApplicationEvents>().quitting; }

bool Application::isPlaying() { return World::CurrentOrNull() != nullptr; }

std::string_view Application::version() { return SF_VERSION_TEXT; }

}  // namespace eng
