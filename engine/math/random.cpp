/*
 * Draws integers, floats, points and rotations from four 32-bit words of state, with queues of
 * scripted values that can stand in for the plain draws. Range and Value try their queue first,
 * and a scripted draw leaves the generator state untouched. Some draws loop until a candidate
 * fits, so the number of generator steps per call varies. Adding, removing or reordering calls
 * therefore shifts the results that follow.
 */
#include "engine/math/random.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

// Steps the counter and returns it scrambled. Xor-shifts and multiplications by odd constants can
// each be undone, which gives the bijection Seed relies on.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 31: a k of 0 would shift right by 32, which is undefined.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the state. Its output is a bijection of its
  // counter, so two successive outputs are never both zero and the state is never all zero.
  std::uint64_t s = seed;
  const std::uint64_t a = SplitMix64(s);
  const std::uint64_t b = SplitMix64(s);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  // Saved now because state_[1] changes before t is used. The updates below read words already
  // changed above them, so reordering them alters the sequence of every seed.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  int scripted = 0;
  if (TakeScriptedInt(scripted)) {
    // An empty range still uses up the scripted value, whereas the generator path returns before
    // drawing.
    return maxExclusive <= min ? min : std::clamp(scripted, min, maxExclusive - 1);
  }
  if (maxExclusive <= min) return min;
  // Lemire's multiply-and-reject: unbiased for any span up to 2^32 - 1.
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // The high 32 bits are the offset from min: with a span of 6, a draw of 0x80000000 gives 3.
  std::uint64_t product = std::uint64_t{NextUInt()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    // This is 2^32 mod span, 4 for a span of 6. Redrawing low halves below it leaves each result
    // equally many draws; the outer test skips the costly modulo when it cannot matter.
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{NextUInt()} * span;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
  const float lo = std::fmin(min, maxInclusive);
  const float hi = std::fmax(min, maxInclusive);
  float scripted = 0.0f;
  if (TakeScriptedFloat(scripted)) return Mathf::Clamp(scripted, lo, hi);
  // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
  const float unit = static_cast<float>(NextUInt() >> 8) / 16777215.0f;
  // In double so that unit == 1 lands exactly on the upper bound.
  const double value = double(min) + (double(maxInclusive) - double(min)) * unit;
  return Mathf::Clamp(static_cast<float>(value), lo, hi);
}

float Random::Value() {
  float scripted = 0.0f;
  if (TakeScriptedFloat(scripted)) return Mathf::Clamp01(scripted);
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

// Scaling by 2^-24 instead puts the largest result at 1 - 2^-24, below 1.
float Random::NextUnit() { return static_cast<float>(NextUInt() >> 8) * 0x1.0p-24f; }

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Rejecting cube points outside the ball keeps the density even; about 52% are accepted. The
    // braces evaluate left to right, so x, y and z take successive draws on any compiler.
    const Vec3 p{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  // Corners of the cube are rejected before scaling, or directions toward them would come up too
  // often.
  for (;;) {
    const Vec3 p{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
    const float sqrLength = p.SqrMagnitude();
    // Too near the centre the direction is mostly rounding.
    if (sqrLength <= 1.0f && sqrLength > 1e-6f) return p / std::sqrt(sqrLength);
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Quat Random::Rotation() {
  // Shoemake's method: three uniform numbers give a uniform unit quaternion.
  const float u1 = NextUnit();
  const float a = 2.0f * Mathf::PI * NextUnit();
  const float b = 2.0f * Mathf::PI * NextUnit();
  // u1 stays below 1, so both roots are real, and the squares of s1 and s2 add up to 1.
  const float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
  return Quat::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

void Random::ScriptInts(const std::vector<int>& values) {
  // A used-up queue is emptied first so it does not keep growing; otherwise unread values stay
  // ahead of the new ones.
  if (nextInt_ == ints_.size()) {
    ints_.clear();
    nextInt_ = 0;
  }
  ints_.insert(ints_.end(), values.begin(), values.end());
}

void Random::ScriptFloats(const std::vector<float>& values) {
  if (nextFloat_ == floats_.size()) {
    floats_.clear();
    nextFloat_ = 0;
  }
  floats_.insert(floats_.end(), values.begin(), values.end());
}

bool Random::TakeScriptedInt(int& value) {
  if (nextInt_ == ints_.size()) return false;
  value = ints_[nextInt_++];
  return true;
}

// Range and Value share this queue, so floats must be scripted in the order of both kinds of call.
bool Random::TakeScriptedFloat(float& value) {
  if (nextFloat_ == floats_.size()) return false;
  value = floats_[nextFloat_++];
  return true;
}

}  // namespace eng
