#pragma once
// The SDL window with its OpenGL 3.3 core context. The swap interval is 0: the frame limiter, not
// the display, paces frames, so a slow display never drags the game's clock.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowDesc {
  std::string title = "Skitterfall";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // No display: SDL's offscreen driver, drawing through EGL into memory (screenshots, tests).
  bool offscreen = false;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

class GlWindow {
 public:
  // Starts SDL's video, opens the window and makes its context current; null with the reason in
  // error when any step fails (no display, no GL 3.3).
  static std::unique_ptr<GlWindow> Open(const WindowDesc& desc, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  // In window coordinates, as mouse events come.
  PixelSize windowSize() const;
  // In framebuffer pixels (larger than the window size on a high-density screen).
  PixelSize drawableSize() const;
  bool offscreen() const { return offscreen_; }
  void Swap();

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
};

// Whether this process can reach a display: $DISPLAY or $WAYLAND_DISPLAY is set, or SDL is told
// to use its offscreen driver.
bool DisplayAvailable();

}  // namespace eng
