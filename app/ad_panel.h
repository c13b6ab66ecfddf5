#pragma once
// The mediation service's full-screen ad, as the window shows it: a panel over the whole screen
// naming the format, counting down to the end of the ad, and a close button. A rewarded video
// closed before the end grants nothing; the button says so.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace platform {
class MediationBackend;
}

namespace app {

struct AdPanelView {
  bool visible = false;
  std::string title;      // "Interstitial ad", "Rewarded video"
  std::string countdown;  // "Ends in 0:04", then "Ad finished"
  std::string closeLabel;
};

// The mediation banner while it is on screen: a strip of a leaderboard banner's proportions,
// centred at the edge the banner was created for (the bottom unless it names the top).
struct BannerView {
  bool visible = false;
  float x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
  std::string label;                          // "Ad - network"
};

// A box on the screen in the banner's terms: pixels, top-left origin.
struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// The banner is sized by the screen's height, and made smaller, keeping its proportions and its
// place, until it covers none of the keepClear boxes (the HUD's controls): a narrow window keeps
// the joystick and the buttons free to touch.
BannerView DescribeBanner(const platform::MediationBackend& mediation, float screenWidth,
                          float screenHeight, std::span<const ScreenBox> keepClear = {});

// The boxes of the HUD's on-screen controls that show (its joystick and its held buttons pinned
// to a point of the screen, the direct children of the root "HUD"), up to out's size; returns
// how many were written.
std::size_t HudControlBoxes(const eng::World& world, float screenHeight, std::span<ScreenBox> out);

// What the panel shows at the services' unscaled time now.
AdPanelView DescribeAdPanel(const platform::MediationBackend& mediation, double now);

// Draws the panel of the world's ad on show, if any, and closes the ad when the button is
// pressed. Between the ImGui frame's start and its render.
void DrawAdPanel(eng::World& world, float screenWidth, float screenHeight);

// Draws the banner, if it is on screen, under everything else the window draws with ImGui.
void DrawBanner(eng::World& world, float screenWidth, float screenHeight);

// The mediation service's debugger screen while it is open: whether the service is initialised,
// then one line per ad unit (format, state, the network of a ready ad); its button closes it.
std::vector<std::string> DescribeMediationDebugger(const platform::MediationBackend& mediation);
void DrawMediationDebugger(eng::World& world, float screenWidth, float screenHeight);

}  // namespace app
