/*
 * Works out what to show of the current toast and where, then paints it on ImGui's foreground
 * list. DescribeToast makes no ImGui calls, so the placement can be had without a frame; DrawToast
 * feeds it the service hub's clock and sizes the box around the measured text.
 */
#include "app/toast_view.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/world.h"
#include "platform/services/service_hub.h"
#include "platform/services/toast.h"

namespace app {

ToastView DescribeToast(const platform::Toast& toast, double now, float screenWidth,
                        float screenHeight) {
  ToastView view;
  const platform::Toast::Shown* shown = toast.Current(now);
  if (!shown || screenWidth <= 0 || screenHeight <= 0) return view;
  view.visible = true;
  view.text = shown->text;
  view.centreX = screenWidth * 0.5f;
  view.centreY = screenHeight * 0.82f;  // above where the banner sits
  return view;
}

void DrawToast(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services) return;
  const ToastView view =
      DescribeToast(services->toast(), services->now(), screenWidth, screenHeight);
  if (!view.visible) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  // A 720 pixel high screen gives 720 / 30 = 24; below 540 the floor of 18 holds.
  const float fontSize = std::max(18.0f, screenHeight / 30.0f);
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, view.text.c_str());
  const ImVec2 padding{fontSize * 1.2f, fontSize * 0.6f};
  const ImVec2 min{view.centreX - size.x * 0.5f - padding.x,
                   view.centreY - size.y * 0.5f - padding.y};
  const ImVec2 max{view.centreX + size.x * 0.5f + padding.x,
                   view.centreY + size.y * 0.5f + padding.y};
  // A corner radius of half the height turns the short ends into half circles.
  draw->AddRectFilled(min, max, IM_COL32(40, 40, 40, 230), (max.y - min.y) * 0.5f);
  draw->AddText(ImGui::GetFont(), fontSize, {min.x + padding.x, min.y + padding.y},
                IM_COL32(255, 255, 255, 255), view.text.c_str());
}

}  // namespace app
