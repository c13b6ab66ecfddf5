/*
 * Static entry points that keep no state of their own: pause and quit go to the world as queued
 * requests, and the notices come from that world's ApplicationEvents service.
 */
#include "engine/core/application.h"

#include "engine/core/world.h"

#ifndef SF_VERSION_TEXT
#error "SF_VERSION_TEXT must be defined by the build"
#endif

namespace eng {

void Application::Pause(World& world, bool paused) { world.QueuePause(paused); }

void Application::Quit(World& world) { world.QueueQuit(); }

bool Application::isPaused(const World& world) { return world.paused(); }

Event<bool>& Application::pauseChanged(World& world) {
  return world.Service<ApplicationEvents>().pauseChanged;
}

Event<>& Application::quitting(World& world) { return world.Service<ApplicationEvents>().quitting; }

std::string_view Application::version() { return SF_VERSION_TEXT; }

}  // namespace eng
