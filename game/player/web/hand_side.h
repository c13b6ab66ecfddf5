#pragma once
// The hand a web line leaves from. Creators record it; the drawing follows the hand node itself.
namespace game {

enum class HandSide { Left = 0, Right = 1 };

}  // namespace game
