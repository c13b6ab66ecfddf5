#pragma once
// How the HUD's bars move toward what they show: a tenth of the way per tenth of a second of
// real time (so they move in slow motion and pauses too), and the main bar snaps once it is
// within a hundredth; the trailing bar that shows what was just lost only eases.
namespace game {

inline constexpr float kBarSnap = 0.01f;
inline constexpr float kBarRate = 10;
inline constexpr float kTrailWaitSeconds = 1;

float ApproachFill(float fill, float target, float realDelta, bool snap);

}  // namespace game
