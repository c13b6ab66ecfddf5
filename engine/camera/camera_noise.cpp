#include "engine/camera/camera_noise.h"

#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"

namespace eng {
namespace {

// Unrelated ratios, so the three waves of a channel never line up into a visible beat.
constexpr float kRatios[3] = {1.0f, 2.31f, 4.79f};
constexpr float kWeights[3] = {0.6f, 0.3f, 0.1f};  // sum 1: a channel stays within its amplitude

float Phase(int seed, int channel, int wave) {
  // A small integer hash: enough to scatter the phases evenly.
  std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9e3779b9u +
                    static_cast<std::uint32_t>(channel * 3 + wave + 1) * 0x85ebca6bu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000u) * 2 * Mathf::PI;
}

float Channel(const CameraNoise& n, int channel, double t) {
  float sum = 0;
  for (int wave = 0; wave < 3; ++wave) {
    // Only the fraction of a cycle matters; taking it in double keeps the phase exact.
    const double cycles = static_cast<double>(n.frequency) * kRatios[wave] * t;
    const float turn = static_cast<float>(cycles - std::floor(cycles));
    sum += kWeights[wave] * std::sin(2 * Mathf::PI * turn + Phase(n.seed, channel, wave));
  }
  return sum;
}

}  // namespace

std::string CameraNoise::Problem() const {
  using namespace camera_checks;
  for (const std::string& p :
       {AtLeast(amplitudeGain, 0, "amplitudeGain"), AtLeast(frequencyGain, 0, "frequencyGain"),
        AtLeastVector(positionAmplitude, 0, "positionAmplitude"),
        AtLeastVector(rotationAmplitude, 0, "rotationAmplitude"),
        AtLeast(frequency, 0, "frequency")}) {
    if (!p.empty()) return p;
  }
  return {};
}

void CameraNoise::Sample(double t, Vec3& positionOffset, Vec3& eulerOffset) const {
  positionOffset = Vec3::zero;
  eulerOffset = Vec3::zero;
  if (!(amplitudeGain > 0) || !std::isfinite(amplitudeGain) || !std::isfinite(t)) return;
  for (int axis = 0; axis < 3; ++axis) {
    positionOffset[axis] = Channel(*this, axis, t) * positionAmplitude[axis] * amplitudeGain;
    eulerOffset[axis] = Channel(*this, axis + 3, t) * rotationAmplitude[axis] * amplitudeGain;
  }
}

}  // namespace eng
