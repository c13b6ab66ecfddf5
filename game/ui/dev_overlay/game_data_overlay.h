#pragma once
// A hidden developer panel over everything: it opens the SDK debugger console and hands the ad
// controller a made-up paid impression, to try the revenue events without real ads. Because that
// revenue lands in the player's real records, the panel opens only in a developer run, and it
// takes only a finite amount from 0 up to `maxRevenue`.
//
// The component holds what the panel shows and does; the window draws it with the immediate-mode
// GUI while it is visible, on a 1920 x 1080 reference layout centred and letter-boxed on screen.
// It sits on an object that survives scene loads; a second one removes itself.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"

namespace eng {
class World;
}

namespace game {

class GameDataOverlay final : public eng::Component {
  SF_TYPE(GameDataOverlay)

  // The layout, in reference units.
  static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
  static constexpr float kAreaX = 10, kAreaY = 10, kAreaWidth = 1080, kAreaHeight = 1920;
  static constexpr float kFontSize = 30;
  static constexpr float kSpace = 30;
  static constexpr float kFieldWidth = 200, kFieldHeight = 50, kButtonWidth = 320;
  static constexpr float kButtonPadX = 14, kButtonPadY = 10;
  static constexpr const char* kTitle = "<b>Game Data Overlay</b>";
  static constexpr const char* kShowSdkDebugger = "Show SDK Debuger";
  static constexpr const char* kAddRevenue = "Add Revene";
  static constexpr const char* kClose = "Close";

  enum class Amount { Accepted, NotANumber, NotFinite, Negative, OverCap };
  // Reads the revenue field: a plain decimal number (a point, no digit grouping; spaces around
  // it are allowed), finite, from 0 to cap. outAmount is set only when Accepted.
  static Amount ReadAmount(std::string_view text, double cap, double& outAmount);

  // The live overlay, or nullptr.
  static GameDataOverlay* instance(const eng::World& world);
  // The hero menu's hidden gesture: shows the panel in a developer run only. Whether it shows.
  static bool Open(eng::World& world);
  // Whether the panel is drawn now.
  static bool IsVisible(const eng::World& world);
  // The world's overlay, or nullptr; and whether it is to be drawn (a developer run only).
  static GameDataOverlay* Of(eng::World& world);
  bool shown() const;

  void ShowSdkDebugger();
  // The "Add Revene" button: a paid impression of the field's amount when it is accepted.
  Amount AddRevenue();
  void Close() { visible_ = false; }

  // The reference layout's scale and offset on a screen of this size: uniform, centred.
  struct Fit {
    float scale = 1;
    eng::Vec2 offset;
  };
  static Fit FitScreen(float screenWidth, float screenHeight);

  void Awake() override;
  void OnDestroy() override;

  template <class V>
  void Fields(V& v) {
    v("maxRevenue", maxRevenue);
  }

  std::string AddRevene = "0";  // the revenue field's text
  double maxRevenue = 10;       // USD; the largest amount one press may add

 private:
  bool visible_ = false;
};

}  // namespace game
