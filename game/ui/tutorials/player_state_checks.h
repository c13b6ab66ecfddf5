#pragma once
// What the tutorials ask about the live hero (each answers false while there is none) and the
// game's shared pause flag.
namespace game {

bool PlayerIsDead();
// Standing, walking, stopping or a ground trick: any grounded state.
bool PlayerIsGrounded();
// Some enemy has the hero as its target.
bool PlayerIsTargeted();

// The time manager's pause flag; false, and nothing set, without a time manager.
bool GamePaused();
void SetGamePaused(bool paused);

}  // namespace game
