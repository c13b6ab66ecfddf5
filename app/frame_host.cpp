/*
 * Hooks a world's pollEvents so that each frame gets the script's input first, then the window's
 * or, without a window, the desktop keys'.
 */
#include "app/frame_host.h"

#include "app/desktop_input.h"
#include "app/input_script.h"
#include "engine/core/world.h"

namespace app {

FrameInputFeed::FrameInputFeed(eng::World& world, ScriptPlayer& script, FrameHost* host,
                               DesktopInput* keys)
    : world_(world), script_(script), host_(host), keys_(keys) {
  world_.pollEvents = [this](eng::World& w) { Poll(w); };
}

// The callback holds this object's address, so it must not outlive it.
FrameInputFeed::~FrameInputFeed() { world_.pollEvents = nullptr; }

void FrameInputFeed::Poll(eng::World& world) {
  script_.Apply(world.input(), frame_, time_);
  if (host_) {
    host_->PollEvents(world);
  } else if (keys_) {
    keys_->FinishEvents(world.input());
  }
}

}  // namespace app
