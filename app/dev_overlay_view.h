#pragma once
// The developer overlay as the window draws it: the reference layout of the overlay component,
// scaled to the screen and centred, over everything else.
namespace eng {
class World;
}

namespace app {

// Between the ImGui frame's start and its render; nothing while the overlay is hidden.
void DrawDevOverlay(eng::World& world, float screenWidth, float screenHeight);

}  // namespace app
