/*
 * Copies six button flags from the world's InputManager in one Read, so a move's rules can share
 * one snapshot.
 */
#include "game/player/air/air_buttons.h"

#include "game/player/input/input_manager.h"

namespace game {

void AirButtons::Read(const eng::World& world) {
  const InputManager* input = InputManager::instance(world);
  if (!input) return;
  swing = input->swing;
  special = input->special;
  glide = input->gadget;
  trick = input->trick;
  dodge = input->dodge;
  attack = input->attack;
}

}  // namespace game
