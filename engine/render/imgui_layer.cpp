/*
 * Owns one ImGui context with its SDL and OpenGL back ends and brackets each frame of widgets. The
 * inFrame_ flag pairs the calls: a second BeginFrame, or an EndFrame with no frame open, does
 * nothing. EndFrame can splice in a caller's draw list for the length of one draw and records what
 * was drawn.
 */
#include "engine/render/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace eng {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, void* glContext,
                                               std::string& error) {
  // Each back end's flag is set as it starts, so returning null on a failure lets the destructor
  // shut down only what is running.
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer);
  layer->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(layer->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini left in whatever directory the game ran from
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  layer->sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  if (!layer->sdlBackend_) {
    error = "cannot start ImGui's SDL back end";
    return nullptr;
  }
  layer->glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!layer->glBackend_) {
    error = "cannot start ImGui's OpenGL back end";
    return nullptr;
  }
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  // The shutdown calls act on the current context, so it is selected first and destroyed last.
  ImGui::SetCurrentContext(context_);
  if (inFrame_) ImGui::EndFrame();
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }

bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::BeginFrame() {
  if (inFrame_) return;
  // The back ends go first because ImGui::NewFrame reads the display size and time step that the
  // SDL one supplies.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  inFrame_ = true;
}

void ImGuiLayer::EndFrame(ImDrawList* underWindows) {
  if (!inFrame_) return;
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  ImDrawList** imguiLists = data->CmdLists;
  const int imguiCount = data->CmdListsCount;
  const bool ownList = underWindows && underWindows->IdxBuffer.Size > 0;
  if (ownList) {
    // ImGui leaves out an empty background list; when it is there, it comes first.
    const int under = imguiCount > 0 && imguiLists[0] == ImGui::GetBackgroundDrawList() ? 1 : 0;
    // With a background list and two windows, the result is background, caller's list, window,
    // window. Without a background list, under is 0 and the caller's list leads.
    lists_.assign(imguiLists, imguiLists + under);
    lists_.push_back(underWindows);
    lists_.insert(lists_.end(), imguiLists + under, imguiLists + imguiCount);
    data->CmdLists = lists_.data();
    data->CmdListsCount = static_cast<int>(lists_.size());
    // The totals must include the added list, because the triangle count below is taken from them
    // at three indices each.
    data->TotalVtxCount += underWindows->VtxBuffer.Size;
    data->TotalIdxCount += underWindows->IdxBuffer.Size;
  }
  lastTriangles_ = static_cast<std::size_t>(data->TotalIdxCount / 3);
  lastDrawCalls_ = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
      // A callback command has no elements of its own but still counts, while an empty command
      // without one does not.
      if (cmd.ElemCount > 0 || cmd.UserCallback) ++lastDrawCalls_;
    }
  }
  ImGui_ImplOpenGL3_RenderDrawData(data);
  if (ownList) {
    // The draw data is ImGui's: it gets its own lists back.
    data->CmdLists = imguiLists;
    data->CmdListsCount = imguiCount;
    data->TotalVtxCount -= underWindows->VtxBuffer.Size;
    data->TotalIdxCount -= underWindows->IdxBuffer.Size;
  }
  inFrame_ = false;
}

}  // namespace eng
