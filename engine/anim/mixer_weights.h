#pragma once
// How a mixer shares its weight among its children for a parameter value. Both fill one weight
// per child, each in [0, 1], summing to 1, and give a child full weight when the parameter sits
// exactly on it.
#include <span>

#include "engine/math/vec2.h"

namespace eng {

// Thresholds rise strictly. Between two neighbours the weight moves linearly from one to the
// other; beyond the ends the end child has it all.
void LinearMixerWeights(std::span<const float> thresholds, float parameter,
                        std::span<float> weights);

// Gradient-band interpolation over points that are all distinct: each child's influence falls
// linearly along the line to every other child, its weight is the smallest of those, and the
// weights are then normalised.
void CartesianMixerWeights(std::span<const Vec2> positions, Vec2 parameter,
                           std::span<float> weights);

}  // namespace eng
