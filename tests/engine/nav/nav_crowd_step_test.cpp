/*
 * Checks two velocity pickers, PickUnobstructed and SampleAvoiding, against Detour's own adaptive
 * velocity sampler. In the comparison tests random speeds, velocities and obstacles go to both
 * sides with the same dtObstacleAvoidanceParams, and the answers must agree to the last bit. The
 * query object keeps its obstacles between calls, so it is reset, then filled, then sampled for
 * each case. Two small tests cover patterns with an even number of divisions, where the pickers
 * must return false and the caller falls back on the sampler.
 */
#include "engine/nav/nav_crowd_step.h"

#include <DetourCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace eng::nav_internal {
namespace {

// Memory from dtAllocObstacleAvoidanceQuery has to go back through Detour's own free function, not
// delete, so unique_ptr needs this deleter.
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
  // The division counts are all odd, since even ones are refused; a single division and a bias of
  // zero are the extremes.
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
      // Speeds run from 0 to 8: a draw of 0.5 gives 4 * 1.5 = 6. The axes are drawn separately, so
      // a velocity may exceed vmax: 5.4 on both axes is about 7.6 long against a limit of 6.
      const float vmax = i % 50 == 0 ? 0.0f : 4.0f * (unit(rng) + 1.0f);
      float dvel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      float vel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      // The order of these three overrides matters. Case 77 copies a wanted velocity already
      // zeroed, so both are zero; case 143 copies first and then clears vel, leaving an agent at
      // rest that wants to move.
      if (i % 7 == 0) dvel[0] = dvel[2] = 0;
      if (i % 11 == 0) std::memcpy(vel, dvel, sizeof vel);
      if (i % 13 == 0) vel[0] = vel[2] = 0;
      float want[3], got[3] = {-1, -1, -1};
      sampler->reset();
      sampler->sampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, want, &params);
      ASSERT_TRUE(PickUnobstructed(vmax, vel, dvel, params, got));
      for (int k = 0; k < 3; ++k) {
        // Comparing bytes tells 0.0f from -0.0f, which == would let pass. Going axis by axis lets
        // the message name the one that differs.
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
  // Sevens, twice the speed limit passed below, show whether a refused call wrote to the output.
  float nvel[3] = {7, 7, 7};
  EXPECT_FALSE(PickUnobstructed(3.5f, vel, dvel, params, nvel));
  EXPECT_EQ(nvel[0], 7.0f);
}

// Among neighbours and walls the pick made with the work done once per agent is the sampler's own,
// bit for bit: random scenes round an agent, with circles overlapping it, walls it touches, more
// of either than are weighed, and neighbours standing or walking, for several patterns; the same
// with the pattern's turns given beforehand, and with turns given for another pattern (not used).
TEST(SampleAvoidingTest, PicksWhatTheSamplerPicks) {
  std::unique_ptr<dtObstacleAvoidanceQuery, QueryDeleter> sampler(dtAllocObstacleAvoidanceQuery());
  // The query holds just as many obstacles as SampleAvoiding weighs. Detour drops those added
  // beyond its capacity, so both sides must keep the first ones given.
  ASSERT_TRUE(sampler->init(kAvoidedCircles, kAvoidedSegments));
  struct Pattern {
    int divisions, rings, depth;
    float bias;
  };
  const Pattern patterns[] = {{5, 2, 1, 0.5f}, {7, 2, 5, 0.4f}, {5, 1, 3, 0.5f},
                              {9, 4, 2, 0.3f}, {1, 3, 1, 0.5f}, {3, 3, 4, 0.0f}};
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // Both ends are inclusive, so scenes range from no circles to two more than are weighed; the
  // arrays below have room for those two.
  std::uniform_int_distribution<int> circleCount(0, kAvoidedCircles + 2);
  std::uniform_int_distribution<int> segmentCount(0, kAvoidedSegments + 2);
  int swayed = 0, cases = 0;
  // Default-built while the first pattern runs, then the turns of the pattern before.
  PatternTurns previous;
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
    // Worked out from the divisions, rings and depth, so params must be filled in first.
    const PatternTurns turns = PatternTurnsFor(params);
    for (int i = 0; i < 1500; ++i, ++cases) {
      const float pos[3] = {3 + unit(rng), 0.1f * unit(rng), -2 + unit(rng)};
      const float rad = 0.5f;
      const float vmax = i % 50 == 0 ? 0.0f : 2.0f * (unit(rng) + 1.0f);
      float dvel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      float vel[3] = {vmax * unit(rng), 0, vmax * unit(rng)};
      if (i % 7 == 0) dvel[0] = dvel[2] = 0;
      if (i % 13 == 0) vel[0] = vel[2] = 0;
      dtObstacleCircle circles[kAvoidedCircles + 2];
      const int circlesGiven = circleCount(rng);
      for (int c = 0; c < circlesGiven; ++c) {
        // Out to four metres, the nearest ones overlapping the agent.
        const float reach = c == 0 && i % 3 == 0 ? 0.6f : 4.0f;
        // With a reach of 0.6 the centres are at most about 0.85 apart, while the radii add up to
        // between 0.8 and 1.4, so nearly all of these circles overlap the agent.
        const float at[3] = {pos[0] + reach * unit(rng), pos[1] + 0.1f * unit(rng),
                             pos[2] + reach * unit(rng)};
        dtVcopy(circles[c].p, at);
        circles[c].rad = 0.3f + 0.3f * (unit(rng) + 1.0f);
        const float speed = c % 3 == 0 ? 0.0f : 2.0f;
        dtVset(circles[c].vel, speed * unit(rng), 0, speed * unit(rng));
        dtVset(circles[c].dvel, speed * unit(rng), 0, speed * unit(rng));
      }
      dtObstacleSegment segments[kAvoidedSegments + 2];
      const int segmentsGiven = segmentCount(rng);
      for (int g = 0; g < segmentsGiven; ++g) {
        if (g == 0 && i % 4 == 0) {
          // A wall the agent stands against.
          const float off = 0.005f * unit(rng);
          // Detour treats a wall as touched within 0.01 of the agent; the offset is at most 0.005,
          // so this one counts whichever side it falls on.
          dtVset(segments[g].p, pos[0] - 2, pos[1], pos[2] + off);
          dtVset(segments[g].q, pos[0] + 2, pos[1], pos[2] + off);
        } else {
          dtVset(segments[g].p, pos[0] + 3 * unit(rng), pos[1], pos[2] + 3 * unit(rng));
          dtVset(segments[g].q, pos[0] + 3 * unit(rng), pos[1], pos[2] + 3 * unit(rng));
        }
      }
      sampler->reset();
      for (int c = 0; c < circlesGiven; ++c)
        sampler->addCircle(circles[c].p, circles[c].rad, circles[c].vel, circles[c].dvel);
      for (int g = 0; g < segmentsGiven; ++g) sampler->addSegment(segments[g].p, segments[g].q);
      float want[3], got[3] = {-1, -1, -1}, unobstructed[3];
      sampler->sampleVelocityAdaptive(pos, rad, vmax, vel, dvel, want, &params);
      // The casts give the list one element type. All three runs are held to the same sampler
      // answer, so turns may save work but never change the pick.
      for (const PatternTurns* given : {static_cast<const PatternTurns*>(nullptr), &turns,
                                        static_cast<const PatternTurns*>(&previous)}) {
        ASSERT_TRUE(SampleAvoiding(pos, rad, vmax, vel, dvel, circles, circlesGiven, segments,
                                   segmentsGiven, params, got, given));
        for (int k = 0; k < 3; ++k) {
          ASSERT_EQ(std::memcmp(&want[k], &got[k], sizeof(float)), 0)
              << "pattern " << pattern.divisions << "/" << pattern.rings << "/" << pattern.depth
              << " case " << i << " (" << circlesGiven << " circles, " << segmentsGiven
              << " segments) axis " << k << ": " << want[k] << " against " << got[k]
              << (given == &turns ? ", turns given"
                  : given         ? ", other turns given"
                                  : "");
        }
      }
      ASSERT_TRUE(PickUnobstructed(vmax, vel, dvel, params, unobstructed));
      // Counts the cases where obstacles moved the pick away from the one made for the same
      // velocities in the open.
      swayed += std::memcmp(unobstructed, got, sizeof got) != 0 ? 1 : 0;
    }
    // Replaced only after all the pattern's cases, so that they run against another pattern's
    // turns.
    previous = turns;
  }
  // The scenes are crowded enough that the obstacles change most picks.
  EXPECT_GT(swayed, cases / 2);
}

TEST(SampleAvoidingTest, LeavesPatternsOfEvenDivisionsToTheSampler) {
  dtObstacleAvoidanceParams params{};
  params.adaptiveDivs = 8;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  params.horizTime = 2.5f;
  const float pos[3] = {0, 0, 0}, vel[3] = {1, 0, 0}, dvel[3] = {0, 0, 1};
  dtObstacleCircle circle{};
  dtVset(circle.p, 1, 0, 0);
  circle.rad = 0.5f;
  float nvel[3] = {7, 7, 7};
  // A neighbour within range does not change the refusal: eight divisions are even, so the output
  // keeps its sevens.
  EXPECT_FALSE(SampleAvoiding(pos, 0.5f, 3.5f, vel, dvel, &circle, 1, nullptr, 0, params, nvel));
  EXPECT_EQ(nvel[0], 7.0f);
}

}  // namespace
}  // namespace eng::nav_internal
