// Layers: cross-fades, weights, masks, the additive flag and stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/anim/avatar_mask.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

// Root motion is on for these tests, so the distance the model travels along z measures how the
// states and layers were blended: a wrong weight shows up as wrong metres.
class LayerTest : public AnimFixture {
 protected:
  LayerTest() { animator().SetApplyRootMotion(true); }
  float ForwardMoved() { return model().transform().position().z; }
};

TEST_F(LayerTest, CrossFadeShiftsWeightAcrossTheFadeThenDropsTheOldState) {
  player().Play(Cut("Walk"));  // 2 m/s
  ClipTransition run("Run");   // 6 m/s
  run.fadeDuration = 0.5f;
  AnimState state = player().Play(run);
  // A step is an eighth of a second, so the half-second fade takes four. Two steps give weight 0.5
  // with both states alive; two more give 1, and the faded state is removed.
  Step(2);
  EXPECT_FLOAT_EQ(state.weight(), 0.5f);
  EXPECT_EQ(player().Layer(0).stateCount(), 2);
  Step(2);
  EXPECT_FLOAT_EQ(state.weight(), 1.0f);
  EXPECT_EQ(player().Layer(0).stateCount(), 1);
  // Each eighth of a second moves by the blend of the two at that frame's weights.
  const float expected =
      0.125f * ((0.25f * 6 + 0.75f * 2) + (0.5f * 6 + 0.5f * 2) + (0.75f * 6 + 0.25f * 2) + 6);
  // The four frames run at 3, 4, 5 and 6 m/s, which makes 18 * 0.125 = 2.25 m. The first frame
  // already uses weight 0.25, so the fade advances before the motion is applied.
  EXPECT_NEAR(ForwardMoved(), expected, 1e-4f);
}

struct LayerCase {
  const char* what;
  float weight;
  bool additive;
  int mask;  // 0 none, 1 without the root, 2 with it
  float metresInASecond;
};

class LayerBlendTest : public LayerTest, public ::testing::WithParamInterface<LayerCase> {};

// Eight steps make one second, so the metres moved equal the blended speed. Half override gives
// 0.5 * 6 + 0.5 * 2 = 4; a layer that is additive, or masked without the root, leaves the 2 m/s of
// the walk below.
TEST_P(LayerBlendTest, UpperLayerOverridesRootMotionByItsWeight) {
  const LayerCase& c = GetParam();
  AvatarMask arms({AvatarPart::LeftArm, AvatarPart::RightArm});
  AvatarMask armsAndRoot({AvatarPart::Root, AvatarPart::LeftArm, AvatarPart::RightArm});
  player().Play(Cut("Walk"));  // 2 m/s below
  AnimLayer& upper = player().Layer(1);
  upper.SetWeight(c.weight);
  upper.SetAdditive(c.additive);
  // The layer is handed the address of a local mask, so both masks are declared outside this
  // expression and outlive the steps below.
  upper.SetMask(c.mask == 0 ? nullptr : c.mask == 1 ? &arms : &armsAndRoot);
  AnimState run = upper.Play(Cut("Run"));  // 6 m/s above
  Step(8);
  EXPECT_NEAR(ForwardMoved(), c.metresInASecond, 1e-4f) << c.what;
  // The effective weight equals the layer's weight even in the additive and masked cases: those
  // settings withhold root motion without changing the weight.
  EXPECT_FLOAT_EQ(run.effectiveWeight(), c.weight) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerBlendTest,
    ::testing::Values(LayerCase{"full override", 1, false, 0, 6},
                      LayerCase{"half override", 0.5f, false, 0, 4},
                      LayerCase{"weight 0", 0, false, 0, 2},
                      LayerCase{"additive layers add no root motion", 1, true, 0, 2},
                      LayerCase{"a mask without the root adds none", 1, false, 1, 2},
                      LayerCase{"a mask with the root does", 1, false, 2, 6}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LayerTest, StoppedLayerLeavesTheOthersPlaying) {
  player().Play(Cut("Walk"));
  AnimLayer& upper = player().Layer(1);
  upper.SetWeight(0.35f);
  AnimState wind = upper.Play(Cut("Run"));
  wind.SetEndCallback(Note("wind end"));
  // Stopping drops the state and its handle but leaves the layer's own weight as set. The eight
  // steps that follow would carry the run to its first wrap, so an empty journal shows that
  // neither its events nor its end callback survived.
  upper.Stop();
  EXPECT_FALSE(upper.IsPlaying());
  EXPECT_FALSE(wind.IsValid());
  EXPECT_FLOAT_EQ(upper.weight(), 0.35f);
  Step(8);
  EXPECT_NEAR(ForwardMoved(), 2.0f, 1e-4f);
  EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(LayerTest, EachLayerShowsItsCurrentClipAndPhase) {
  player().Play(Cut("Walk"));
  // Playing on layer 2 brings the count to three and leaves layer 1 present but empty. After a
  // quarter of a second the 2 s walk is at phase 0.125 and the 1 s attack at 0.25.
  player().Layer(2).Play(Cut("Attack"));
  Step(2);
  ASSERT_EQ(player().layerCount(), 3);
  EXPECT_EQ(player().Layer(0).CurrentState().clipName(), "Walk");
  EXPECT_FLOAT_EQ(player().Layer(0).CurrentState().phase(), 0.125f);
  EXPECT_FALSE(player().Layer(1).CurrentState());
  EXPECT_EQ(player().Layer(2).CurrentState().clipName(), "Attack");
  EXPECT_FLOAT_EQ(player().Layer(2).CurrentState().phase(), 0.25f);
}

TEST_F(LayerTest, WeightIsClampedAndIndexesAreChecked) {
  AnimLayer& layer = player().Layer(3);
  layer.SetWeight(1.5f);
  EXPECT_EQ(layer.weight(), 1.0f);
  layer.SetWeight(-2);
  EXPECT_EQ(layer.weight(), 0.0f);
  // NaN compares false against both bounds, so std::clamp would pass it through; it needs a check
  // of its own.
  layer.SetWeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(layer.weight(), 0.0f);
  EXPECT_TRUE(log().Contains("NaN is refused"));
  EXPECT_THROW(player().Layer(-1), std::out_of_range);
  EXPECT_THROW(player().Layer(AnimationPlayer::kMaxLayers), std::out_of_range);
  // Asking for layer 3 made four layers, and the two refused indexes added none.
  EXPECT_EQ(player().layerCount(), 4);
}

TEST_F(LayerTest, RapidPlaysUnderALongFadeKeepTheLayerBounded) {
  std::string clips = "[";
  for (int i = 0; i < 2 * AnimLayer::kMaxStates; ++i) {
    clips += (i ? ", " : "") + std::string("{\"name\": \"C") + std::to_string(i) + "\"}";
  }
  player().SetClips(&LoadTable(clips + "]"));
  for (int i = 0; i < 2 * AnimLayer::kMaxStates; ++i) {
    ClipTransition t("C" + std::to_string(i));
    // One step moves such a fade by only 0.125 / 100, so no old state fades out by itself during
    // the loop. Only the state limit can keep the count down.
    t.fadeDuration = 100;
    ASSERT_TRUE(player().Play(t));
    Step(1);
  }
  EXPECT_EQ(player().Layer(0).stateCount(), AnimLayer::kMaxStates);
  // The newest play must survive when older states are dropped. The last name is C15 only while
  // kMaxStates is 8, so this literal has to change with that constant.
  EXPECT_EQ(player().Layer(0).CurrentState().clipName(), "C15");
}

}  // namespace
}  // namespace eng::test
