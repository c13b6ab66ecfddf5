// How mixers share weight among their children, and mixer states on a player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/anim/mixer_weights.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pointwise;

// Pointwise hands over pairs of actual and expected values, read here as a tuple. The tolerance is
// absolute because many expected weights are 0, where a relative one would allow no error.
MATCHER(NearWeight, "") { return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-5f; }

struct LinearCase {
  float parameter;
  std::vector<float> weights;
};

class LinearMixerWeightsTest : public ::testing::TestWithParam<LinearCase> {};

// Thresholds are -45, 0 and 45. The weights start at -1, so a slot the function forgets to write
// fails the comparison. For -11.25 the parameter is 33.75 / 45 = 0.75 of the way from the first
// threshold to the second, which gives 0.25 and 0.75.
TEST_P(LinearMixerWeightsTest, BlendsNeighboursAndClampsAtTheEnds) {
  const std::vector<float> thresholds = {-45, 0, 45};
  std::vector<float> weights(3, -1.0f);
  LinearMixerWeights(thresholds, GetParam().parameter, weights);
  EXPECT_THAT(weights, Pointwise(NearWeight(), GetParam().weights)) << GetParam().parameter;
}

INSTANTIATE_TEST_SUITE_P(Cases, LinearMixerWeightsTest,
                         ::testing::Values(LinearCase{-90, {1, 0, 0}}, LinearCase{-45, {1, 0, 0}},
                                           LinearCase{-11.25f, {0.25f, 0.75f, 0}},
                                           LinearCase{0, {0, 1, 0}},
                                           LinearCase{30, {0, 1.0f / 3, 2.0f / 3}},
                                           LinearCase{45, {0, 0, 1}}, LinearCase{500, {0, 0, 1}}));

// The climbing blend: hold still at the centre, up ahead, the two sideways moves.
const std::vector<Vec2> kClimb = {{0, 0}, {1, 0}, {0, -1}, {0, 1}};

// Sizes the output to the number of points and fills it with -1, so an unwritten weight is caught
// as negative or as a wrong sum.
std::vector<float> Cartesian(const std::vector<Vec2>& points, Vec2 parameter) {
  std::vector<float> weights(points.size(), -1.0f);
  CartesianMixerWeights(points, parameter, weights);
  return weights;
}

TEST(CartesianMixerWeights, ChildOnTheParameterTakesEverything) {
  for (std::size_t i = 0; i < kClimb.size(); ++i) {
    std::vector<float> expected(kClimb.size(), 0.0f);
    expected[i] = 1;
    EXPECT_THAT(Cartesian(kClimb, kClimb[i]), Pointwise(NearWeight(), expected)) << i;
  }
}

TEST(CartesianMixerWeights, BetweenChildrenWeightsSplitAndSumToOne) {
  EXPECT_THAT(Cartesian(kClimb, {0.5f, 0}), Pointwise(NearWeight(), {0.5f, 0.5f, 0.0f, 0.0f}));
  EXPECT_THAT(Cartesian(kClimb, {0, 0.25f}), Pointwise(NearWeight(), {0.75f, 0.0f, 0.0f, 0.25f}));
  // Some of these parameters lie well outside the children, such as (5, -5). The exact split is
  // left open there; what must hold is that the weights sum to one and none is negative.
  for (const Vec2 p : {Vec2{0.3f, 0.6f}, Vec2{-2, 3}, Vec2{5, -5}, Vec2{0.9f, -0.2f}}) {
    const std::vector<float> w = Cartesian(kClimb, p);
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-5f) << p.x << "," << p.y;
    for (const float x : w) EXPECT_GE(x, 0.0f);
  }
  // A lone child takes the full weight however far away the parameter is.
  EXPECT_THAT(Cartesian({{3, 4}}, {-7, 1}), ElementsAre(1.0f));
}

// Both mixers blend the same two clips, one along a line from 0 to 6 and one on a plane. With no
// fade a new play replaces the old one at once, so the tests read weights without a cross-fade
// mixed in.
class MixerStateTest : public AnimFixture {
 protected:
  MixerStateTest() {
    run.fadeDuration = 0;
    run.children = {{"Walk", 0}, {"Run", 6}};
    climb.fadeDuration = 0;
    climb.children = {{"Walk", {0, 0}}, {"Run", {1, 0}}};
  }

  LinearMixerTransition run;
  MixerTransition2D climb;
};

TEST_F(MixerStateTest, ParameterReadsBackAndReweightsAtOnce) {
  run.defaultParameter = 6;
  LinearMixerState state = player().Play(run);
  ASSERT_TRUE(state);
  EXPECT_EQ(state.childCount(), 2);
  EXPECT_FLOAT_EQ(state.parameter(), 6);
  EXPECT_FLOAT_EQ(state.ChildWeight(1), 1);
  // No step follows before the weights are read, so they must reflect the new parameter without
  // waiting for a frame: 1.5 / 6 = 0.25 for the run, the rest for the walk.
  state.SetParameter(1.5f);
  EXPECT_FLOAT_EQ(state.parameter(), 1.5f);
  EXPECT_FLOAT_EQ(state.ChildWeight(0), 0.75f);
  EXPECT_FLOAT_EQ(state.ChildWeight(1), 0.25f);
  EXPECT_EQ(state.ChildWeight(2), 0.0f);  // outside the children
  EXPECT_EQ(state.clipName(), "Walk");    // the heaviest child shows
  // The children keep in step, so the mixer lasts their weighted length.
  EXPECT_FLOAT_EQ(state.length(), 0.75f * 2 + 0.25f * 1);

  MixerState2D plane = player().Play(climb);
  plane.SetParameter({0.5f, 0});
  EXPECT_FLOAT_EQ(plane.parameter().x, 0.5f);
  EXPECT_FLOAT_EQ(plane.ChildWeight(0), 0.5f);
  EXPECT_FALSE(state.IsValid());  // the new play replaced it
  state.SetParameter(3);          // and a stale handle changes nothing
  // A stale handle reads 0, neither the 1.5 set while it was live nor the 3 just passed in.
  EXPECT_EQ(state.parameter(), 0.0f);
}

TEST_F(MixerStateTest, MixerMovesTheRootByItsChildrensWeightedMotion) {
  animator().SetApplyRootMotion(true);
  LinearMixerState state = player().Play(run);
  state.SetParameter(3);  // half walk (2 m/s over 2 s), half run (6 m/s over 1 s)
  Step(8);
  // In step with each other the children play 1 s of the 1.5 s mixer: two thirds of each.
  const float expected = (0.5f * 2 * 2 + 0.5f * 6 * 1) / 1.5f;
  // The distances per cycle are 4 m and 6 m, so half of each is 5 m per 1.5 s cycle, or about 3.33
  // m in this second. Averaging the two speeds would give 4 m, which is wrong once the clips are
  // stretched to a common length.
  EXPECT_NEAR(model().transform().position().z, expected, 1e-4f);
}

TEST_F(MixerStateTest, MixerFiresTheEventsOfItsHeaviestChild) {
  LinearMixerState state = player().Play(run);
  // The run's weight is 4.5 / 6 = 0.75 and the mixer lasts 0.75 * 1 + 0.25 * 2 = 1.25 s. One
  // second therefore reaches phase 0.8, past both footsteps but short of a wrap that would repeat
  // them.
  state.SetParameter(4.5f);  // mostly the run, whose steps show
  Step(8);
  EXPECT_THAT(journal, ElementsAre("FootL", "FootR"));
}

TEST_F(MixerStateTest, BadMixersAreRefused) {
  LinearMixerTransition unsorted = run;
  // The same two children in falling order, 6 then 0, are enough to refuse the play.
  unsorted.children = {{"Run", 6}, {"Walk", 0}};
  EXPECT_FALSE(player().Play(unsorted));
  EXPECT_TRUE(log().Contains("thresholds must rise"));
  MixerTransition2D unknown = climb;
  // One unknown child refuses the whole mixer; it does not play on with the children that were
  // found.
  unknown.children[1].clip = "Swim";
  EXPECT_FALSE(player().Play(unknown));
  EXPECT_TRUE(log().Contains("no clip \"Swim\""));
  LinearMixerState state = player().Play(run);
  state.SetParameter(std::numeric_limits<float>::quiet_NaN());
  // The refused value leaves the parameter where the play had put it.
  EXPECT_FLOAT_EQ(state.parameter(), 0);
  EXPECT_TRUE(log().Contains("parameter must be finite"));
}

}  // namespace
}  // namespace eng::test
