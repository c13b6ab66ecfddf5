#pragma once
// Dear ImGui over the window, through its SDL2 and OpenGL3 back ends: the UI tree, the figures'
// labels, the help and developer overlays all draw through it. One frame of it runs from
// BeginFrame (at the start of the game's frame, so game code may add widgets) to EndFrame (after
// the scene is drawn).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct ImDrawList;
struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace eng {

class ImGuiLayer {
 public:
  // Needs the window's context current. Null with the reason in error.
  static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, void* glContext,
                                            std::string& error);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // While a widget is under the mouse or has the keyboard, the game should not get that input.
  bool wantsMouse() const;
  bool wantsKeyboard() const;

  void BeginFrame();
  bool inFrame() const { return inFrame_; }
  // Draws this frame's widgets into the framebuffer bound now; a list of the caller's own
  // (the UI tree) goes over the background list and under every window.
  void EndFrame(ImDrawList* underWindows = nullptr);
  // What the last EndFrame drew: triangles and draw commands.
  std::size_t lastTriangles() const { return lastTriangles_; }
  std::size_t lastDrawCalls() const { return lastDrawCalls_; }

 private:
  ImGuiLayer() = default;

  ImGuiContext* context_ = nullptr;
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  bool inFrame_ = false;
  std::vector<ImDrawList*> lists_;  // this frame's, with the caller's own
  std::size_t lastTriangles_ = 0;
  std::size_t lastDrawCalls_ = 0;
};

}  // namespace eng
