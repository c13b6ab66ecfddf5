#pragma once
// A spawned floating number, as the spawner keeps it. It reads the world that spawned it, and
// reads empty once the number has faded and gone back to its pool, or once that world has gone.
#include <cstdint>

namespace eng {

class FloatingNumber;
class Transform;

class FloatingNumberHandle {
 public:
  FloatingNumberHandle() = default;

  // The live number, or nullptr.
  const FloatingNumber* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // From now on the number keeps its place relative to target (nullptr: stays where it is).
  // False when the number is gone.
  bool SetFollowedTarget(Transform* target) const;

 private:
  friend class FloatingNumbers;
  FloatingNumberHandle(std::uint32_t world, std::uint32_t owner, std::uint32_t index,
                       std::uint32_t generation)
      : world_(world), owner_(owner), index_(index), generation_(generation) {}

  std::uint32_t world_ = 0;  // the number of the world's slot table
  std::uint32_t owner_ = 0;  // which FloatingNumbers made it; 0: none
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
