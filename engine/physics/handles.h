#pragma once
// Plain handles into a PhysicsScene. A handle names a slot and the generation the slot had when
// the handle was made, so a handle kept past its object's destruction is recognised as stale
// instead of reaching whatever now lives in the slot.
#include <compare>
#include <cstdint>

namespace eng {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live body
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const BodyId&, const BodyId&) = default;
};

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

struct SpringId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const SpringId&, const SpringId&) = default;
};

}  // namespace eng
