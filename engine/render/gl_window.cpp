/*
 * Opens an SDL window with an OpenGL context in a fixed order: video start, context attributes,
 * window, context, version check. After the video start, a failed step drops the half-built
 * GlWindow, and its destructor releases whatever had been made.
 */
#include "engine/render/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // SDL's offscreen driver needs no server: asked for by name, it is the display.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (wayland && *wayland) || (driver && std::string_view(driver) == "offscreen");
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowDesc& desc, std::string& error) {
  // The driver is chosen when video starts, so the hint must come before that. Override priority
  // makes it win over an SDL_VIDEODRIVER set in the environment.
  if (desc.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SdlError("cannot start SDL video");
    return nullptr;
  }
  // Built only once SDL has started, since the destructor quits the subsystems unconditionally.
  std::unique_ptr<GlWindow> w(new GlWindow);
  w->offscreen_ = desc.offscreen;
  // These attributes affect how the window itself is created, so they have to be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                desc.width, desc.height, flags);
  if (!w->window_) {
    // The text is taken before the return destroys w, whose SDL calls could replace the pending
    // error.
    error = SdlError("cannot open a window");
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = SdlError("cannot create an OpenGL 3.3 core context");
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) {
    error = SdlError("cannot make the OpenGL context current");
    return nullptr;
  }
  // Epoxy reports ten times the major version plus the minor, so 3.3 reads as 33. It asks the
  // current context, hence the check after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelSize GlWindow::windowSize() const {
  PixelSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

PixelSize GlWindow::drawableSize() const {
  PixelSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
