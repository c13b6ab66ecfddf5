#pragma once
// What the tutorials ask about the world's live hero (each answers false while there is none)
// and the game's shared pause flag.
namespace eng {
class World;
}

namespace game {

bool PlayerIsDead(const eng::World& world);
// Standing, walking, stopping or a ground trick: any grounded state.
bool PlayerIsGrounded(const eng::World& world);
// Some enemy has the hero as its target.
bool PlayerIsTargeted(const eng::World& world);

// The time manager's pause flag; false, and nothing set, without a time manager.
bool GamePaused(const eng::World& world);
void SetGamePaused(const eng::World& world, bool paused);

}  // namespace game
