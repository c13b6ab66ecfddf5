/*
 * Picks the pivot offset and the exit move by thresholds tested in order: height 60 gives 50 ahead
 * and 20 up, and exactly 0.6 seconds is already JumpLow.
 */
#include "game/player/traversal/swing_rules.h"

namespace game {

SwingAnchorOffset SwingAnchorFor(bool groundBelow, float heroHeight) {
  if (groundBelow) return {30, 30};
  if (heroHeight > 70) return {70, 20};
  if (heroHeight > 50) return {50, 20};
  if (heroHeight > 30) return {40, 30};
  return {30, 30};
}

SwingExit SwingExitFor(float elapsedSeconds) {
  if (elapsedSeconds < 0.6f) return SwingExit::Fall;
  if (elapsedSeconds < 0.95f) return SwingExit::JumpLow;
  return SwingExit::Jump;
}

}  // namespace game
