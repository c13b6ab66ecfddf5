#pragma once
// Whether this run is a developer's (the program's --dev): developer tools that change the scene
// when they start, rather than waiting for a developer key, look here first. Off unless the
// program says so, so a player's game and every test leave them out.
#include "engine/core/world.h"

namespace game {

struct DeveloperRun {
  explicit DeveloperRun(eng::World&) {}
  bool enabled = false;

  static bool On(const eng::World& world) {
    const DeveloperRun* run = world.FindService<DeveloperRun>();
    return run && run->enabled;
  }
  static void Set(eng::World& world, bool on) { world.Service<DeveloperRun>().enabled = on; }
};

}  // namespace game
