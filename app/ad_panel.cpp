/*
 * Turns the mediation backend's state into plain view structs and text lines, then paints them
 * with ImGui. Each drawing function finds the ServiceHub in the world, has a describing function
 * work out the content, and draws nothing when there is no hub or nothing to show. The describing
 * functions take a const backend and make no ImGui calls, so layout and wording can be checked
 * without a window. The banner has one step more: the HUD's control boxes are collected first and
 * limit its size. Button presses go straight back to the backend, and nothing is kept here between
 * frames.
 */
#include "app/ad_panel.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event_bindings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_joystick.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"

namespace app {

// With no ad on show the default view comes back, whose visible is false, and the other fields
// stay empty.
AdPanelView DescribeAdPanel(const platform::MediationBackend& mediation, double now) {
  AdPanelView view;
  const auto& shown = mediation.shownAd();
  if (!shown) return view;
  view.visible = true;
  const bool rewarded = shown->format == platform::MediationFormat::Rewarded;
  view.title = rewarded ? "Rewarded video" : "Interstitial ad";
  // now has to come from the clock that stamped startedAt. The clamp holds a finished ad at
  // exactly 0: a 5 second ad started at 10 has 2 left at 13 and 0 at 17.
  const double left = std::max(0.0, static_cast<double>(shown->length) - (now - shown->startedAt));
  if (left <= 0) {
    view.countdown = rewarded ? "Ad finished: reward earned" : "Ad finished";
    view.closeLabel = "Close";
    return view;
  }
  // Rounding up keeps 0:00 off the screen while time remains: 3.2 seconds left reads 0:04, and
  // 64.5 reads 1:05.
  const int seconds = static_cast<int>(std::ceil(left));
  char text[32];
  std::snprintf(text, sizeof text, "Ends in %d:%02d", seconds / 60, seconds % 60);
  view.countdown = text;
  view.closeLabel = rewarded ? "Close (no reward)" : "Close";
  return view;
}

namespace {

// The widest the banner may be beside one box: as wide as keeps it short of the box's edge on
// either side, or as low as keeps it below (or above) the box. Zero when the box straddles the
// screen's middle right at the banner's edge.
float WidthBeside(const ScreenBox& box, float screenWidth, float screenHeight, bool top,
                  float aspect) {
  const float middle = screenWidth * 0.5f;
  // A centred banner reaches half its width to each side, hence the doubling: on a 1280 wide
  // screen a box ending at x = 300 leaves 640 - 300 = 340 and allows 680. A box across the middle
  // makes both differences negative, and the 0 takes over.
  const float beside = 2 * std::max({middle - box.right, box.left - middle, 0.0f});
  // The room between the banner's own screen edge and the near side of the box. It is negative
  // when the box sticks out past that edge, so it is clamped below.
  const float clearHeight = top ? box.top : screenHeight - box.bottom;
  // Clearing the box one way is enough, so the larger width wins. Here 45 pixels of free height
  // allow a banner 45 * 728 / 90 = 364 wide.
  return std::max(beside, std::max(clearHeight, 0.0f) * aspect);
}

}  // namespace

BannerView DescribeBanner(const platform::MediationBackend& mediation, float screenWidth,
                          float screenHeight, std::span<const ScreenBox> keepClear) {
  BannerView view;
  if (!mediation.bannerOnScreen() || screenWidth <= 0 || screenHeight <= 0) return view;
  // A 728 x 90 leaderboard on a 720-line screen, never wider than the screen.
  constexpr float kAspect = 728.0f / 90.0f;
  const float scale = screenHeight / 720.0f;
  const bool top = mediation.bannerPosition().starts_with("Top");
  // On 1280 x 720 this gives 728 x 90, and on 1920 x 1080 the scale of 1.5 gives 1092 x 135.
  view.width = std::min(screenWidth, 728.0f * scale);
  // Each box can only lower the width, so their order does not matter. A narrower banner stays
  // centred and on its edge, so it still clears the boxes already handled.
  for (const ScreenBox& box : keepClear) {
    // A box without area covers nothing and must not shrink the banner.
    const bool sized = box.left < box.right && box.top < box.bottom;
    if (sized)
      view.width = std::min(view.width, WidthBeside(box, screenWidth, screenHeight, top, kAspect));
  }
  // Taken from the width only after all boxes have had their say, which keeps the proportions.
  view.height = view.width / kAspect;
  view.x = (screenWidth - view.width) * 0.5f;
  view.y = top ? 0.0f : screenHeight - view.height;
  view.visible = true;
  view.label = "Ad";
  if (!mediation.bannerNetwork().empty()) view.label += " - " + mediation.bannerNetwork();
  return view;
}

std::size_t HudControlBoxes(const eng::World& world, float screenHeight, std::span<ScreenBox> out) {
  const eng::GameObject* hud = world.Find("HUD");
  if (!hud) return 0;
  std::size_t count = 0;
  const eng::Transform& root = hud->transform();
  // A full out ends the scan without any sign of it, so children later in the order are then left
  // out.
  for (int i = 0, n = root.childCount(); i < n && count < out.size(); ++i) {
    const eng::GameObject& child = root.GetChild(i).gameObject();
    if (!child.activeInHierarchy()) continue;
    // Either component marks a control; children with neither, such as plain labels, do not hold
    // the banner back.
    if (!child.GetComponent<eng::VirtualJoystick>() &&
        !child.GetComponent<eng::PointerEventBindings>())
      continue;
    // A control pinned to a point of the screen; the look pad stretched over its right side is
    // the screen itself, not something the banner can leave free.
    const eng::RectTransform* rect = child.GetComponent<eng::RectTransform>();
    if (!rect || rect->anchorMin() != rect->anchorMax()) continue;
    // Starts inside out so that the first corner sets all four edges. Taking the extremes of the
    // corners also gives the enclosing box of a rotated rect.
    ScreenBox box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const eng::Vec2& corner : rect->ScreenCorners()) {
      // The UI's screen has its origin at the bottom left.
      box.left = std::min(box.left, corner.x);
      box.right = std::max(box.right, corner.x);
      // Flips y to a top-left origin: on a 720 line screen a corner at y = 100 lands at 620. The
      // highest corner gets the smallest value, so top takes the minimum.
      box.top = std::min(box.top, screenHeight - corner.y);
      box.bottom = std::max(box.bottom, screenHeight - corner.y);
    }
    out[count++] = box;
  }
  return count;
}

void DrawBanner(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services) return;
  std::array<ScreenBox, 32> controls;
  // Only the first count boxes are passed on; the rest of the array stays unused.
  const std::size_t count = HudControlBoxes(world, screenHeight, controls);
  const BannerView view = DescribeBanner(services->mediation(), screenWidth, screenHeight,
                                         std::span<const ScreenBox>(controls.data(), count));
  if (!view.visible) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 min{view.x, view.y};
  const ImVec2 max{view.x + view.width, view.y + view.height};
  draw->AddRectFilled(min, max, IM_COL32(246, 246, 240, 255));
  draw->AddRect(min, max, IM_COL32(150, 150, 150, 255), 0.0f, 0, 2.0f);
  const float fontSize = view.height * 0.4f;
  // Measured at the size the text is drawn with, not ImGui's current font size; otherwise the
  // centring below would be off.
  const ImVec2 text = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, view.label.c_str());
  draw->AddText(ImGui::GetFont(), fontSize,
                {view.x + (view.width - text.x) * 0.5f, view.y + (view.height - text.y) * 0.5f},
                IM_COL32(40, 40, 40, 255), view.label.c_str());
}

void DrawAdPanel(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services) return;
  platform::MediationBackend& mediation = services->mediation();
  // The hub's now is the time the countdown is measured against.
  const AdPanelView view = DescribeAdPanel(mediation, services->now());
  if (!view.visible) return;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screenWidth, screenHeight});
  // Full alpha hides the game behind the ad. The pushed colour stays in force until the pop after
  // End.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.05f, 0.08f, 1.0f));
  // Without NoBringToFrontOnFocus a click on this full-screen window would raise it over other
  // ImGui windows.
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("##ad", nullptr, flags)) {
    // 720 lines give a scale of 2 and 1080 give 3; below 360 it stays at 1 so the text remains
    // readable.
    ImGui::SetWindowFontScale(std::max(1.0f, screenHeight / 360.0f));
    // Read after the font scale is set, because line height and text sizes depend on it.
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    const auto centred = [screenWidth](const std::string& text, float y) {
      const float width = ImGui::CalcTextSize(text.c_str()).x;
      ImGui::SetCursorPos({(screenWidth - width) * 0.5f, y});
      ImGui::TextUnformatted(text.c_str());
    };
    centred(view.title, screenHeight * 0.4f);
    centred(view.countdown, screenHeight * 0.4f + lineHeight * 1.5f);
    const ImVec2 button = ImGui::CalcTextSize(view.closeLabel.c_str());
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    // A button is as wide as its text plus padding on both sides. Subtracting that and one line
    // height keeps the margin on the right the same for short and long labels.
    ImGui::SetCursorPos({screenWidth - button.x - padding.x * 2 - lineHeight, lineHeight});
    if (ImGui::Button(view.closeLabel.c_str())) mediation.CloseShownAd();
  }
  // ImGui wants End whatever Begin returned, so it stands outside the if.
  ImGui::End();
  ImGui::PopStyleColor();
}

std::vector<std::string> DescribeMediationDebugger(const platform::MediationBackend& mediation) {
  std::vector<std::string> lines;
  lines.push_back(mediation.initialized() ? "SDK initialised" : "SDK not initialised");
  for (const auto& unit : mediation.UnitSummaries()) {
    if (unit.format == platform::MediationFormat::Banner) continue;  // the banner has its line
    std::string line =
        std::string(platform::MediationFormatName(unit.format)) + "  " + unit.adUnitId + "  ";
    // Ready is tested before loading, so a unit with both set is listed as ready.
    line += unit.ready ? "ready (" + unit.network + ")" : unit.loading ? "loading" : "no ad";
    lines.push_back(std::move(line));
  }
  if (mediation.bannerOnScreen())
    lines.push_back("banner on screen (" + mediation.bannerNetwork() + ")");
  return lines;
}

void DrawMediationDebugger(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services || !services->mediation().debuggerShown()) return;
  platform::MediationBackend& mediation = services->mediation();
  // The lines are copies made before the button is handled, so closing the debugger does not
  // disturb this frame's text.
  const std::vector<std::string> lines = DescribeMediationDebugger(mediation);
  // The pivot of one half puts the window's middle on the screen's middle. The position is set
  // each frame because the window resizes itself to its lines.
  ImGui::SetNextWindowPos({screenWidth * 0.5f, screenHeight * 0.5f}, ImGuiCond_Always,
                          {0.5f, 0.5f});
  // Bounds for the automatic size: at least 40% of the screen's width, at most 90% of it either
  // way.
  ImGui::SetNextWindowSizeConstraints({screenWidth * 0.4f, 0},
                                      {screenWidth * 0.9f, screenHeight * 0.9f});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
  if (ImGui::Begin("Mediation Debugger", nullptr, flags)) {
    ImGui::SetWindowFontScale(std::max(1.0f, screenHeight / 540.0f));
    for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
    ImGui::Separator();
    if (ImGui::Button("Close")) mediation.CloseMediationDebugger();
  }
  ImGui::End();
}

}  // namespace app
