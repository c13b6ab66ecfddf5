/*
 * Runs a frame around the game's own step: FrameDelta stamps the start and picks the delta,
 * PollEvents feeds input and builds the ImGui frame, and EndFrame captures pictures, swaps and
 * paces. The start stamp is shared by the delta, the work time and the limiter, so FrameDelta has
 * to come first. Failed captures clear one success flag, which the caller should read after
 * Finish, since that can still clear it.
 */
#include "app/window_runner.h"

#include <SDL.h>
#include <imgui.h>

#include <cstdio>

#include "app/ad_panel.h"
#include "app/dev_overlay_view.h"
#include "app/options.h"
#include "app/sdl_keys.h"
#include "app/toast_view.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/gl_window.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_system.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"

namespace app {

namespace {

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them. Other
// buttons give -1, which HandleEvent drops.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

WindowOptions WindowOptionsFor(const Options& opt) {
  WindowOptions w;
  w.width = opt.width;
  w.height = opt.height;
  w.fullscreen = opt.fullscreen;
  w.offscreen = opt.headless;
  // A script's timing is the game's own frames and seconds, which measured real frames would
  // shift.
  w.realTime = !opt.headless && !opt.script;
  // Real time and paced are never both set, and a headless run has neither, so EndFrame does not
  // wait there.
  w.paced = !opt.headless && opt.script;
  w.dev = opt.dev;
  w.printFps = opt.printFps;
  w.screenshot = opt.screenshot;
  if (opt.screenshotFrame) w.screenshotFrame = *opt.screenshotFrame;
  w.quitAfterScreenshot = opt.screenshot && !opt.frames && !opt.seconds;
  w.record = opt.record;
  return w;
}

// Each step needs the one before it: the ImGui layer takes the window's GL context, and the
// renderer is then given the layer. A failure returns null and destroys the half-built runner,
// whose destructor copes with members still null.
std::unique_ptr<WindowRunner> WindowRunner::Open(eng::World& world, const WindowOptions& options,
                                                 KeyBindings bindings, std::string& error) {
  std::unique_ptr<WindowRunner> r(new WindowRunner(world, options, std::move(bindings)));
  eng::WindowDesc desc;
  desc.width = options.width;
  desc.height = options.height;
  desc.fullscreen = options.fullscreen;
  desc.offscreen = options.offscreen;
  r->window_ = eng::GlWindow::Open(desc, error);
  if (!r->window_) return nullptr;
  r->imgui_ = eng::ImGuiLayer::Create(r->window_->sdlWindow(), r->window_->glContext(), error);
  if (!r->imgui_) return nullptr;
  r->renderer_ = eng::Renderer::Create(world, error);
  if (!r->renderer_) return nullptr;
  // The renderer gets a plain pointer while imgui_ keeps ownership, so the destructor releases the
  // renderer first.
  r->renderer_->SetOverlay(r->imgui_.get());
  // A recording is the game as a player sees it, even when it needs a developer key.
  r->renderer_->SetClipLabels(options.dev && !options.record);
  r->renderer_->SetOutputSize(r->window_->drawableSize());
  if (!options.offscreen) r->OpenSound(world);
  // A player at the window closes ads; a run on the virtual clock lets them close themselves.
  if (options.realTime) platform::ServiceHub::Of(world).mediation().SetClosedByPlayer(true);
  return r;
}

// The parameter bindings is moved from here, so input_ is built from the member bindings_. That
// works because bindings_ is declared before input_ in the class; members initialise in
// declaration order.
WindowRunner::WindowRunner(eng::World& world, const WindowOptions& options, KeyBindings bindings)
    : world_(world),
      options_(options),
      bindings_(std::move(bindings)),
      input_(bindings_, options.dev) {
  // An overview of the city from its south side until the game puts a camera in the scene.
  freeCamera_.LookAt({0, 90, -260}, {0, 0, 40});
}

// One mixer is shared by the device, which drains it, and the audio system, which is handed it
// only once the device is open. On failure the system's output is left as it was.
void WindowRunner::OpenSound(eng::World& world) {
  auto mixer = std::make_shared<eng::AudioMixer>();
  std::string error;
  sound_ = SdlAudioDevice::Open(mixer, error);
  if (!sound_) {
    eng::Log::Warning("no sound: " + error);
    return;
  }
  world.Service<eng::AudioSystem>().SetOutput(mixer);
}

WindowRunner::~WindowRunner() {
  // Back to the silent output before the device (and its mixer) go; the renderer leaves the
  // world's frame before its context goes.
  if (sound_) {
    if (eng::AudioSystem* audio = eng::AudioSystem::For(world_)) audio->SetOutput(nullptr);
    sound_.reset();
  }
  renderer_.reset();
  imgui_.reset();
  window_.reset();
}

// The start is stamped even on the virtual clock, because EndFrame measures and paces from it. In
// real time the first frame has no predecessor and gets the fixed delta; after that, starts at
// 10.000 and 10.016 seconds give 0.016.
float WindowRunner::FrameDelta(float fixedDelta) {
  frameStart_ = Clock::now();
  if (!options_.realTime) return fixedDelta;
  float delta = fixedDelta;
  if (!firstFrame_) delta = std::chrono::duration<float>(frameStart_ - lastFrameStart_).count();
  firstFrame_ = false;
  lastFrameStart_ = frameStart_;
  return delta;
}

eng::Vec2 WindowRunner::ScriptPoint(eng::Vec2 point) const {
  const eng::PixelSize screen = window_->drawableSize();
  return ScriptToScreen(point, options_.width, options_.height, screen.width, screen.height);
}

// Order matters: the queue is drained before FinishEvents, the free camera then reads the finished
// input, and the Draw calls come after BeginFrame because they add to the ImGui frame it starts.
void WindowRunner::PollEvents(eng::World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(world, event);
  input_.FinishEvents(world.input());

  // Unscaled time keeps the free camera's speed independent of the game's time scale.
  freeCamera_.Update(world.input(), eng::Time::unscaledDeltaTime(world));
  FitScreen(world);
  renderer_->SetFallbackCamera(freeCamera_.View());
  imgui_->BeginFrame();
  if (input_.helpVisible()) DrawHelp();
  const eng::PixelSize screen = window_->drawableSize();
  DrawBanner(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
  DrawAdPanel(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
  DrawToast(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
  DrawMediationDebugger(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
  DrawDevOverlay(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
}

void WindowRunner::FitScreen(eng::World& world) {
  const eng::PixelSize screen = window_->drawableSize();
  const eng::PixelSize win = window_->windowSize();
  renderer_->SetOutputSize(screen);
  if (screen.width > 0 && win.width > 0) {
    // On a high-density display a window 1280 wide with 2560 drawable pixels gives a scale of 0.5.
    renderer_->SetDisplayScale(static_cast<float>(win.width) / static_cast<float>(screen.width));
  }
  // The UI and cameras keep their last real size rather than being given an empty one.
  if (screen.width <= 0 || screen.height <= 0) return;  // minimised
  const eng::Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  // Checking every frame, not just on resize events, also reaches a UI or camera system created
  // later, while the comparison avoids setting an unchanged size again.
  if (eng::UiSystem* ui = eng::UiSystem::Find(world); ui && ui->screenSize() != size) {
    ui->SetScreenSize(size);
  }
  if (auto* cameras = world.FindService<eng::CameraSystem>();
      cameras && cameras->screenSize() != size) {
    cameras->SetScreenSize(size);
  }
}

// True stops HandleEvent from going further. Key releases return false and go on to the game, so a
// key held when the field took focus can still be let go.
bool WindowRunner::HandleTyping(eng::World& world, const SDL_Event& e) {
  eng::UiSystem* ui = eng::UiSystem::Find(world);
  if (!ui || !ui->focusedInputField()) return false;
  if (e.type == SDL_TEXTINPUT) {
    // Characters arrive as text events, already passed through the keyboard layout; the matching
    // key presses are only swallowed below.
    ui->TypeText(e.text.text);
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  switch (e.key.keysym.scancode) {
    case SDL_SCANCODE_BACKSPACE:
      ui->EraseText();
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      ui->SubmitText();
      return true;
    case SDL_SCANCODE_ESCAPE:
      return false;  // back still works while typing
    default:
      return true;  // letters type; they do not also steer the hero
  }
}

void WindowRunner::HandleEvent(eng::World& world, const SDL_Event& e) {
  // ImGui is given each event before typing can end the handling early.
  imgui_->ProcessEvent(e);
  if (HandleTyping(world, e)) return;
  eng::InputState& input = world.input();
  const eng::PixelSize win = window_->windowSize();
  const eng::PixelSize screen = window_->drawableSize();
  switch (e.type) {
    case SDL_QUIT:
      eng::Application::Quit(world);
      break;
    case SDL_WINDOWEVENT:
      // The focused_ flag makes pause and resume strictly alternate, so a repeated focus event
      // does nothing.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
        focused_ = false;
        input_.FocusLost(input);
        eng::Application::Pause(world, true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
        focused_ = true;
        eng::Application::Pause(world, false);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        eng::Application::Quit(world);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // A widget typing takes the presses; releases always go through, so no key sticks.
      if (down && imgui_->wantsKeyboard()) break;
      const eng::Key key = KeyFromScancode(e.key.keysym.scancode);
      // Auto-repeat is passed along separately, so the input code can tell a held key from a fresh
      // press.
      if (key != eng::Key::None) input_.Key(input, key, down, e.key.repeat != 0);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const int button = MouseButtonIndex(e.button.button);
      // Only presses are withheld for a widget: a drag begun in the game and released over a
      // widget still ends.
      if (button < 0 || (down && imgui_->wantsMouse())) break;
      // SDL reports the pointer in window units while the game works in drawable pixels, so the
      // point is converted with both sizes.
      input_.MouseButton(input, button, down,
                         WindowToScreen(e.button.x, e.button.y, win.width, win.height, screen.width,
                                        screen.height));
      break;
    }
    case SDL_MOUSEMOTION:
      input_.MouseMove(input, WindowToScreen(e.motion.x, e.motion.y, win.width, win.height,
                                             screen.width, screen.height));
      break;
    case SDL_MOUSEWHEEL:
      if (!imgui_->wantsMouse()) input_.Wheel(input, e.wheel.preciseY);
      break;
    default:
      break;
  }
}

void WindowRunner::DrawHelp() {
  ImGui::SetNextWindowPos({16, 16}, ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.8f);
  if (!ImGui::Begin("Controls (F1)", nullptr,
                    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing)) {
    // ImGui requires End after Begin even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  ImGui::TextUnformatted("WASD / arrows   move");
  ImGui::TextUnformatted("mouse drag      look");
  ImGui::TextUnformatted("click           on-screen buttons");
  ImGui::TextUnformatted("F1              this help");
  auto list = [](const char* title, const std::vector<KeyBinding>& entries, bool enabled) {
    if (entries.empty()) return;
    ImGui::Separator();
    ImGui::TextDisabled("%s", title);
    for (const KeyBinding& b : entries) {
      // A string_view need not end in a null, so the name is printed with an explicit length.
      const std::string_view name = eng::KeyName(b.key);
      if (enabled) {
        ImGui::Text("%-15.*s %s", static_cast<int>(name.size()), name.data(), b.target.c_str());
      } else {
        ImGui::TextDisabled("%-15.*s %s", static_cast<int>(name.size()), name.data(),
                            b.target.c_str());
      }
    }
  };
  list("on-screen controls", bindings_.controls(), true);
  list("game keys", bindings_.keys(), true);
  list(options_.dev ? "developer keys" : "developer keys (run with --dev)", bindings_.devKeys(),
       options_.dev);
  ImGui::End();
}

void WindowRunner::EndFrame(eng::World& world) {
  // Using >= with the taken flag gives one picture even if the count is first seen past the chosen
  // frame. Both captures come before Swap, since the back buffer's contents are undefined after
  // it.
  if (options_.screenshot && !screenshotTaken_ &&
      eng::Time::frameCount(world_) >= options_.screenshotFrame) {
    TakeScreenshot(world);
  }
  if (options_.record && eng::Time::frameCount(world_) >= options_.screenshotFrame) RecordFrame();
  window_->Swap();
  if (options_.printFps) {
    const Clock::time_point now = Clock::now();
    // Taken after Swap but before Pace, so the limiter's wait is not counted as work.
    busyMs_ += std::chrono::duration<double, std::milli>(now - frameStart_).count();
    ++busyFrames_;
    double fps = 0;
    // The totals cover the frames since the last line: 300 ms over 60 frames prints 5.00 ms, and
    // then both start again from zero.
    if (fps_.Frame(now, fps)) {
      const eng::RenderStats& s = renderer_->stats();
      std::printf(
          "fps %.1f  work %.2f ms a frame  drawn %zu of %zu renderers  %zu instances  "
          "%zu triangles  %zu draw calls  scene %dx%d  overlay %zu triangles in %zu draw calls\n",
          fps, busyMs_ / busyFrames_, s.renderers.drawn, s.renderers.tested, s.instances,
          s.triangles, s.drawCalls, s.sceneSize.width, s.sceneSize.height, s.overlayTriangles,
          s.overlayDrawCalls);
      busyMs_ = 0;
      busyFrames_ = 0;
    }
  }
  if (options_.realTime || options_.paced)
    limiter_.Pace(frameStart_, eng::Time::targetFrameRate(world_));
}

void WindowRunner::TakeScreenshot(eng::World& world) {
  // Set before writing, so a failed write is reported once and not retried on each later frame. A
  // run that ends with its screenshot quits even then.
  screenshotTaken_ = true;
  const eng::PixelSize size = window_->drawableSize();
  const eng::PixelImage image = eng::ReadFramebuffer(size.width, size.height);
  std::string error;
  if (!eng::WritePng(*options_.screenshot, image, error)) {
    eng::Log::Error(error);
    ok_ = false;
  } else {
    eng::Log::Info("screenshot of frame " + std::to_string(eng::Time::frameCount(world_)) +
                   " saved to " + options_.screenshot->string());
  }
  if (options_.quitAfterScreenshot) eng::Application::Quit(world);
}

// Appends raw pixels frame after frame, with no header or separator, so a reader must know the
// picture size. The file is created, or emptied, at the first recorded frame. Once ok_ is false,
// whether through the recording or the screenshot, nothing more is written.
void WindowRunner::RecordFrame() {
  if (!ok_) return;
  if (!record_) {
    record_ = std::make_unique<std::ofstream>(*options_.record, std::ios::binary | std::ios::trunc);
  }
  const eng::PixelSize size = window_->drawableSize();
  const eng::PixelImage image = eng::ReadFramebuffer(size.width, size.height);
  record_->write(reinterpret_cast<const char*>(image.rgba.data()),
                 static_cast<std::streamsize>(image.rgba.size()));
  if (!*record_) {
    eng::Log::Error("cannot write the recording to " + options_.record->string());
    ok_ = false;
  }
}

void WindowRunner::Finish() {
  if (record_) {
    // Closing flushes buffered data, so a full disk may show only here. Testing ok_ avoids logging
    // a second error after an earlier failure.
    record_->close();
    if (!*record_ && ok_) {
      eng::Log::Error("cannot write the recording to " + options_.record->string());
      ok_ = false;
    }
    record_.reset();
  }
  // With the default frame of 60, a run stopped after 40 frames ends up here and counts as failed.
  if (options_.screenshot && !screenshotTaken_) {
    eng::Log::Error("no screenshot: the run ended before frame " +
                    std::to_string(options_.screenshotFrame));
    ok_ = false;
  }
}

}  // namespace app
