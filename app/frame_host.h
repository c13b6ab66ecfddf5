#pragma once
// What the frame loop asks of a window when there is one, and the feed that hands each frame its
// input at the right moment: after the input state has begun the frame (which turns last frame's
// presses into holds and drops lifted fingers), so that a key press or a touch from the script or
// the window is seen as new by the frame it lands in.
#include <cstdint>

namespace eng {
class World;
}

namespace app {

class DesktopInput;
class ScriptPlayer;

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // The real delta to step this frame with; fixedDelta is what a headless run uses.
  virtual float FrameDelta(float fixedDelta) = 0;
  // Inside the frame's first phase: the window's events into the input state.
  virtual void PollEvents(eng::World& world) = 0;
  // After the frame: screenshot, present, pace.
  virtual void EndFrame(eng::World& world) = 0;
};

class FrameInputFeed {
 public:
  // Installs itself as the world's event poller; both must outlive the world's frames.
  // keys: the desktop controls a headless run feeds the script's keys through (a window has its
  // own and finishes them itself), or null.
  FrameInputFeed(eng::World& world, ScriptPlayer& script, FrameHost* host,
                 DesktopInput* keys = nullptr);
  ~FrameInputFeed();
  FrameInputFeed(const FrameInputFeed&) = delete;
  FrameInputFeed& operator=(const FrameInputFeed&) = delete;

  // Before each step: the script's clock, read before the frame advances it (the game's frames so
  // far and the real seconds since start).
  void Prepare(std::int64_t frame, double seconds) {
    frame_ = frame;
    time_ = seconds;
  }

 private:
  void Poll(eng::World& world);

  eng::World& world_;
  ScriptPlayer& script_;
  FrameHost* host_;
  DesktopInput* keys_;
  std::int64_t frame_ = 0;
  double time_ = 0;
};

}  // namespace app
