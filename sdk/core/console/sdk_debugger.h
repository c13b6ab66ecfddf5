#pragma once
// The console's entry points for the rest of the game: the developer key and the developer
// overlay open it through here.
#include <string_view>

namespace quarlo {

class SdkDebugger {
 public:
  static void Show();
  // Hides the console, as its own close control does; nothing when there is none.
  static void Hide();
  // Shows a hidden or absent console, hides a shown one.
  static void Toggle();
  static bool IsShown();
  static void ShowStringInfo(std::string_view title, std::string_view content);
};

}  // namespace quarlo
