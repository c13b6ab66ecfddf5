#pragma once
// The console's entry points for the rest of the game: the developer key and the developer
// overlay open it through here.
#include <string_view>

namespace eng {
class World;
}

namespace quarlo {

// Each call acts on the console of the world given.
class SdkDebugger {
 public:
  static void Show(eng::World& world);
  // Hides the console, as its own close control does; nothing when there is none.
  static void Hide(const eng::World& world);
  // Shows a hidden or absent console, hides a shown one.
  static void Toggle(eng::World& world);
  static bool IsShown(const eng::World& world);
  static void ShowStringInfo(eng::World& world, std::string_view title, std::string_view content);
};

}  // namespace quarlo
