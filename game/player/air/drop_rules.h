#pragma once
// What the fall and the dives share: how a drop begins and ends, and the touchdown that walks on
// from a short drop but lands from a long one.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "game/player/states/locomotion.h"

namespace game::air {

// The hero's height: the model's when there is one, else the state's own.
float HeroHeight(const Locomotion& state);
// No drag, one of the clips at random; returns the height the drop starts from.
float BeginDrop(Locomotion& state, const std::vector<eng::ClipTransition>& clips);
// On the ground: walk on after a drop of at most kLandingDrop from startHeight, else land.
// Returns whether the hero was grounded (and the state asked to change).
bool TouchDown(Locomotion& state, float startHeight);
// The camera back to its default and the wind quiet.
void EndDrop(Locomotion& state);

}  // namespace game::air
