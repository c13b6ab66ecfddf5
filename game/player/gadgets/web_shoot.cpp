/*
 * Supplies the spawn rotation for ShotGadgetState::Shoot from the model's facing at the moment of
 * each shot.
 */
#include "game/player/gadgets/web_shoot.h"

namespace game {

eng::Quat WebShoot::ShotRotation() const { return eng::Quat::LookRotation(ModelForward()); }

}  // namespace game

SF_REGISTER(game::WebShoot, "Game.WebShoot", SF_BASES(game::ShotGadgetState));
