#pragma once
// What the tutorials ask about the live hero; each answers false while there is none.
namespace game {

class PlayerManager;

bool PlayerIsDead();
// Standing, walking, stopping or a ground trick: any grounded state.
bool PlayerIsGrounded();
// Some enemy has the hero as its target.
bool PlayerIsTargeted();

}  // namespace game
