#pragma once
// The game's one source of chance. xoshiro128** seeded through splitmix64, so a seed gives the
// same draws on every machine and compiler. Integer ranges exclude their upper bound, float
// ranges include it.
//
// Tests script draws: values queued with ScriptInts / ScriptFloats are returned, in order, by the
// next Range(int, int) / Range(float, float) and Value() calls before the generator is asked
// again. A scripted value outside the asked range is clamped into it. The geometric draws
// (sphere, circle, rotation) always come from the generator.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EED5EED5EEDull;

  explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence; scripted values already queued are kept.
  void Seed(std::uint64_t seed);

  // In [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // In [min, maxInclusive] (either order of the bounds works).
  float Range(float min, float maxInclusive);
  // In [0, 1], both ends included.
  float Value();

  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();
  // Uniform over all rotations.
  Quat Rotation();

  // The raw 32-bit output, for callers that need bits rather than a range.
  std::uint32_t NextUInt();

  void ScriptInts(const std::vector<int>& values);
  void ScriptFloats(const std::vector<float>& values);
  std::size_t ScriptedIntsLeft() const { return ints_.size() - nextInt_; }
  std::size_t ScriptedFloatsLeft() const { return floats_.size() - nextFloat_; }

 private:
  float NextUnit();  // [0, 1) from the generator only
  bool TakeScriptedInt(int& value);
  bool TakeScriptedFloat(float& value);

  std::uint32_t state_[4] = {};
  std::vector<int> ints_;
  std::size_t nextInt_ = 0;
  std::vector<float> floats_;
  std::size_t nextFloat_ = 0;
};

}  // namespace eng
