#include "engine/nav/nav_crowd_step.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace eng::nav_internal {
namespace {

struct QueryDeleter {
  void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

// With nothing to avoid, the pick made without the sampler is the sampler's own, bit for bit:
// random velocities (and the edge cases of standing still and of no speed to share out) for
// several sampling patterns.
TEST(PickUnobstructedTest, PicksWhatTheSamplerPicks) {
  std::unique_ptr<dtObstacleAvoidanceQuery, QueryDeleter> sampler(dtAllocObstacleAvoidanceQuery());
  ASSERT_TRUE(sampler->init(6, 8));
  struct Pattern {
    int divisions, rings, depth;
    float bias;
  };
  const Pattern patterns[] = {{5, 2, 1, 0.5f}, {7, 2, 5, 0.4f}, {5, 1, 3, 0.5f},
                              {9, 4, 2, 0.3f}, {1, 3, 1, 0.5f}, {3, 3, 4, 0.0f}};
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const float pos[3] = {3, 0, -2};
  for (const Pattern& pattern : patterns) {
    dtObstacleAvoidanceParams params{};
    params.velBias = pattern.bias;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = static_cast<unsigned char>(pattern.divisions);
    params.adaptiveRings = static_cast<unsigned char>(pattern.rings);
    params.adaptiveDepth = static_cast<unsigned char>(pattern.depth);
    for (int i = 0; i < 2000; ++i) {
      const float vmax = i % 50 == 0 ? 0.0f : 4.0f * (unit(rng) + 1.0f);
      float dvel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      float vel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      if (i % 7 == 0) dvel[0] = dvel[2] = 0;
      if (i % 11 == 0) std::memcpy(vel, dvel, sizeof vel);
      if (i % 13 == 0) vel[0] = vel[2] = 0;
      float want[3], got[3] = {-1, -1, -1};
      sampler->reset();
      sampler->sampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, want, &params);
      ASSERT_TRUE(PickUnobstructed(vmax, vel, dvel, params, got));
      for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(std::memcmp(&want[k], &got[k], sizeof(float)), 0)
            << "pattern " << pattern.divisions << "/" << pattern.rings << "/" << pattern.depth
            << " case " << i << " axis " << k << ": " << want[k] << " against " << got[k];
      }
    }
  }
}

TEST(PickUnobstructedTest, LeavesPatternsOfEvenDivisionsToTheSampler) {
  dtObstacleAvoidanceParams params{};
  params.adaptiveDivs = 6;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  params.horizTime = 2.5f;
  const float vel[3] = {1, 0, 0}, dvel[3] = {0, 0, 1};
  float nvel[3] = {7, 7, 7};
  EXPECT_FALSE(PickUnobstructed(3.5f, vel, dvel, params, nvel));
  EXPECT_EQ(nvel[0], 7.0f);
}

}  // namespace
}  // namespace eng::nav_internal
