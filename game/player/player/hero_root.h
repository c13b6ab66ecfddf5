#pragma once
// Where the hero's root stands: 1 m above his feet, at the middle of his body. The capsule, the
// shown model and the camera nodes are placed around it in the hero template, and every rule that
// relates the root to the ground or to an enemy's feet (the spawn lift, the resting height, height
// tests, pushes, holds and pulls) uses this one figure.

namespace game {

inline constexpr float kRootAboveFeet = 1;

}  // namespace game
