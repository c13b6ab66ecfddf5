#pragma once
// The phone's toast as the window shows it: a rounded dark box with the text, near the bottom of
// the screen and above everything else, for as long as the toast lasts.
#include <string>

namespace eng {
class World;
}

namespace platform {
class Toast;
}

namespace app {

struct ToastView {
  bool visible = false;
  std::string text;
  float centreX = 0, centreY = 0;  // pixels, top-left origin
};

// What the window shows of the toast at the services' unscaled time now.
ToastView DescribeToast(const platform::Toast& toast, double now, float screenWidth,
                        float screenHeight);

// Draws the world's toast, if one is on show. Between the ImGui frame's start and its render.
void DrawToast(eng::World& world, float screenWidth, float screenHeight);

}  // namespace app
