/*
 * Draws the overlay component as an ImGui window whose position, size, padding and font share one
 * scale from FitScreen. The component holds all lasting state: edits are written to its field and
 * buttons call its methods, while this code rebuilds its text buffer each frame.
 */
#include "app/dev_overlay_view.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "game/ui/dev_overlay/game_data_overlay.h"

namespace app {
namespace {

using Overlay = game::GameDataOverlay;

// The title's bold markup is the skin's business; ImGui draws it as plain yellow text.
const ImVec4 kTitleColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

void DrawDevOverlay(eng::World& world, float screenWidth, float screenHeight) {
  Overlay* overlay = Overlay::Of(world);
  if (!overlay || !overlay->shown()) return;
  const Overlay::Fit fit = Overlay::FitScreen(screenWidth, screenHeight);
  // Nothing can be laid out at a scale of zero or less.
  if (fit.scale <= 0) return;
  const float s = fit.scale;
  ImGui::SetNextWindowPos({fit.offset.x + Overlay::kAreaX * s, fit.offset.y + Overlay::kAreaY * s});
  ImGui::SetNextWindowSize({Overlay::kAreaWidth * s, Overlay::kAreaHeight * s});
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  // Returning early still needs End; the style pushes come later, so there is nothing to pop yet.
  if (!ImGui::Begin("##GameDataOverlay", nullptr, flags)) {
    ImGui::End();
    return;
  }
  const ImFont* font = ImGui::GetFont();
  const float baseSize = font && font->FontSize > 0 ? font->FontSize : 13.0f;
  // ImGui's scale is relative to the font's own size, so the wanted pixels are divided by it: 26
  // pixels from a 13 pixel font need 2.
  ImGui::SetWindowFontScale(Overlay::kFontSize * s / baseSize);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {Overlay::kButtonPadX * s, Overlay::kButtonPadY * s});

  ImGui::PushStyleColor(ImGuiCol_Text, kTitleColor);
  ImGui::TextUnformatted("Game Data Overlay");
  ImGui::PopStyleColor();

  ImGui::Dummy({0, Overlay::kSpace * s});
  if (ImGui::Button(Overlay::kShowSdkDebugger)) overlay->ShowSdkDebugger();

  ImGui::Dummy({0, Overlay::kSpace * s});
  std::array<char, 64> field{};
  // At most 63 characters are copied, leaving the last byte of the zeroed buffer as the terminator
  // InputText needs.
  const std::size_t length = std::min(overlay->AddRevene.size(), field.size() - 1);
  std::memcpy(field.data(), overlay->AddRevene.data(), length);
  ImGui::SetNextItemWidth(Overlay::kFieldWidth * s);
  // True only in a frame where the text changed, so the component's string is otherwise left
  // alone.
  if (ImGui::InputText("##AddRevene", field.data(), field.size())) {
    overlay->AddRevene = field.data();
  }
  ImGui::SameLine();
  if (ImGui::Button(Overlay::kAddRevenue, {Overlay::kButtonWidth * s, 0})) {
    overlay->AddRevenue();
  }

  ImGui::Dummy({0, Overlay::kSpace * s});
  if (ImGui::Button(Overlay::kClose, {Overlay::kButtonWidth * s, 0})) overlay->Close();

  // Matches the FramePadding push; the title colour was popped right after its text.
  ImGui::PopStyleVar();
  ImGui::End();
}

}  // namespace app
