#include "app/ad_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"

namespace app {

AdPanelView DescribeAdPanel(const platform::MediationBackend& mediation, double now) {
  AdPanelView view;
  const auto& shown = mediation.shownAd();
  if (!shown) return view;
  view.visible = true;
  const bool rewarded = shown->format == platform::MediationFormat::Rewarded;
  view.title = rewarded ? "Rewarded video" : "Interstitial ad";
  const double left = std::max(0.0, static_cast<double>(shown->length) - (now - shown->startedAt));
  if (left <= 0) {
    view.countdown = rewarded ? "Ad finished: reward earned" : "Ad finished";
    view.closeLabel = "Close";
    return view;
  }
  const int seconds = static_cast<int>(std::ceil(left));
  char text[32];
  std::snprintf(text, sizeof text, "Ends in %d:%02d", seconds / 60, seconds % 60);
  view.countdown = text;
  view.closeLabel = rewarded ? "Close (no reward)" : "Close";
  return view;
}

BannerView DescribeBanner(const platform::MediationBackend& mediation, float screenWidth,
                          float screenHeight) {
  BannerView view;
  if (!mediation.bannerOnScreen() || screenWidth <= 0 || screenHeight <= 0) return view;
  // A 728 x 90 leaderboard on a 720-line screen, never wider than the screen.
  const float scale = screenHeight / 720.0f;
  view.width = std::min(screenWidth, 728.0f * scale);
  view.height = view.width * (90.0f / 728.0f);
  view.x = (screenWidth - view.width) * 0.5f;
  const bool top = mediation.bannerPosition().starts_with("Top");
  view.y = top ? 0.0f : screenHeight - view.height;
  view.visible = true;
  view.label = "Ad";
  if (!mediation.bannerNetwork().empty()) view.label += " - " + mediation.bannerNetwork();
  return view;
}

void DrawBanner(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services) return;
  const BannerView view = DescribeBanner(services->mediation(), screenWidth, screenHeight);
  if (!view.visible) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 min{view.x, view.y};
  const ImVec2 max{view.x + view.width, view.y + view.height};
  draw->AddRectFilled(min, max, IM_COL32(246, 246, 240, 255));
  draw->AddRect(min, max, IM_COL32(150, 150, 150, 255), 0.0f, 0, 2.0f);
  const float fontSize = view.height * 0.4f;
  const ImVec2 text = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, view.label.c_str());
  draw->AddText(ImGui::GetFont(), fontSize,
                {view.x + (view.width - text.x) * 0.5f, view.y + (view.height - text.y) * 0.5f},
                IM_COL32(40, 40, 40, 255), view.label.c_str());
}

void DrawAdPanel(eng::World& world, float screenWidth, float screenHeight) {
  platform::ServiceHub* services = world.FindService<platform::ServiceHub>();
  if (!services) return;
  platform::MediationBackend& mediation = services->mediation();
  const AdPanelView view = DescribeAdPanel(mediation, services->now());
  if (!view.visible) return;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screenWidth, screenHeight});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.05f, 0.08f, 1.0f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("##ad", nullptr, flags)) {
    ImGui::SetWindowFontScale(std::max(1.0f, screenHeight / 360.0f));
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
    ImGui::SetCursorPos({screenWidth - button.x - padding.x * 2 - lineHeight, lineHeight});
    if (ImGui::Button(view.closeLabel.c_str())) mediation.CloseShownAd();
  }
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
  const std::vector<std::string> lines = DescribeMediationDebugger(mediation);
  ImGui::SetNextWindowPos({screenWidth * 0.5f, screenHeight * 0.5f}, ImGuiCond_Always,
                          {0.5f, 0.5f});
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
