#pragma once
// The game in a window: SDL events into the input state (through DesktopInput), the renderer in
// the frame's render phase, the help overlay, screenshots, the frame limiter and --print-fps.
// Losing focus pauses the game (the store saves) and regaining it resumes; closing the window
// quits. The UI and the cameras are told the screen's size every time it changes; sounds play
// through the sound card when one opens (a real-time window only), and silently otherwise.
//
// In real time it steps with the measured delta between frames and keeps to the target frame
// rate. On the virtual clock it steps with the fixed delta, so the run repeats exactly: drawn
// offscreen (headless runs that want a screenshot) it never sleeps; in a window driven by a
// script it still keeps to the target frame rate, so the player watching sees it at its pace,
// while the script's seconds and frames land where they land headless however slow the frames.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop_input.h"
#include "app/fps_counter.h"
#include "app/frame_host.h"
#include "app/frame_limiter.h"
#include "app/free_camera.h"
#include "app/key_bindings.h"
#include "app/sdl_audio_device.h"

union SDL_Event;

namespace eng {
class GlWindow;
class ImGuiLayer;
class Renderer;
class World;
}  // namespace eng

namespace app {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // SDL's offscreen driver: no display needed
  bool realTime = true;    // false: the virtual clock
  bool paced = false;      // on the virtual clock too, keeps to the target frame rate
  bool dev = false;
  bool printFps = false;
  std::optional<std::filesystem::path> screenshot;
  std::int64_t screenshotFrame = 60;            // taken after this frame
  bool quitAfterScreenshot = false;             // for runs that have no other end
  std::optional<std::filesystem::path> record;  // every frame's picture from screenshotFrame on
};

struct Options;

// From the command line: a headless run with a screenshot draws offscreen on the virtual clock;
// one with no --frames or --seconds ends after its screenshot. A window run with a script is on
// the virtual clock too, paced.
WindowOptions WindowOptionsFor(const Options& options);

class WindowRunner final : public FrameHost {
 public:
  // Opens the window and its renderer on world. Null with the reason in error.
  static std::unique_ptr<WindowRunner> Open(eng::World& world, const WindowOptions& options,
                                            KeyBindings bindings, std::string& error);
  ~WindowRunner() override;

  float FrameDelta(float fixedDelta) override;
  void PollEvents(eng::World& world) override;
  void EndFrame(eng::World& world) override;

  // False when a screenshot was asked for and could not be taken or written (said in the log).
  bool ok() const { return ok_; }
  // The desktop controls the window's keys go through; scripted keys go the same way.
  DesktopInput& desktopInput() { return input_; }
  // A script's touch point, given in pixels of the screen that was asked for, in the pixels of
  // the screen this window has.
  eng::Vec2 ScriptPoint(eng::Vec2 point) const;
  // At the end of the run: a screenshot asked for but never reached is a failure too.
  void Finish();
  eng::Renderer& renderer() { return *renderer_; }
  FreeCamera& freeCamera() { return freeCamera_; }

 private:
  using Clock = std::chrono::steady_clock;

  WindowRunner(eng::World& world, const WindowOptions& options, KeyBindings bindings);
  void HandleEvent(eng::World& world, const SDL_Event& event);
  // Typing into a focused UI input field; true when the event was taken for it.
  bool HandleTyping(eng::World& world, const SDL_Event& event);
  void OpenSound(eng::World& world);
  void FitScreen(eng::World& world);
  void DrawHelp();
  void TakeScreenshot(eng::World& world);
  void RecordFrame();

  eng::World& world_;
  WindowOptions options_;
  KeyBindings bindings_;
  DesktopInput input_;
  FreeCamera freeCamera_;
  FrameLimiter limiter_;
  FpsCounter fps_;
  std::unique_ptr<eng::GlWindow> window_;
  std::unique_ptr<eng::ImGuiLayer> imgui_;
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<SdlAudioDevice> sound_;
  Clock::time_point frameStart_{};
  Clock::time_point lastFrameStart_{};
  double busyMs_ = 0;  // work time of the frames since the last fps line
  int busyFrames_ = 0;
  bool firstFrame_ = true;
  bool focused_ = true;
  bool ok_ = true;
  bool screenshotTaken_ = false;
  std::unique_ptr<std::ofstream> record_;
};

}  // namespace app
