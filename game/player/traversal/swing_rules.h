#pragma once
// The swing's fixed tables: where the rope's end sits for a hero at a given height, and which
// move a swing ends in by how long it lasted.
namespace game {

struct SwingAnchorOffset {
  float forward = 0;  // along the camera's flat forward
  float height = 0;   // above the swing's object
};

// Ground close below keeps the rope short and low; higher up it reaches farther ahead.
SwingAnchorOffset SwingAnchorFor(bool groundBelow, float heroHeight);

enum class SwingExit { Fall, JumpLow, Jump };

// A short swing drops off, a middling one hops, a full one jumps.
SwingExit SwingExitFor(float elapsedSeconds);

}  // namespace game
