#pragma once
// What the swing and the climb tell the jump they hand over to, before entering it. The jumps
// live in another family of moves; they take these values by implementing the interfaces, and a
// jump that does not simply starts with its own.
#include <vector>

#include "engine/math/vec3.h"

namespace game {

// The jump off a swing: which of its clips fit the start clip the swing played (empty: any).
class IDesiredJumpTarget {
 public:
  virtual void SetDesiredJump(const std::vector<int>& clipIndexes) = 0;

 protected:
  ~IDesiredJumpTarget() = default;
};

// The jump off the top of a wall: how long it must not catch a wall again.
class IClimbTimeoutTarget {
 public:
  virtual void SetClimbTimeout(float seconds) = 0;

 protected:
  ~IClimbTimeoutTarget() = default;
};

// The jump away from a wall: the direction into the wall it leaves.
class IWallDirectionTarget {
 public:
  virtual void SetWallDirection(const eng::Vec3& intoWall) = 0;

 protected:
  ~IWallDirectionTarget() = default;
};

}  // namespace game
