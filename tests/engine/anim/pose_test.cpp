// Poses: clips sampled at the player's phase, mixed across fades and mixers, laid over each other
// by layers and masks, turning the rig's bone nodes; root places that carry the body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/avatar_mask.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/pose_table.h"
#include "engine/core/data_set.h"
#include "engine/data/data_error.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

constexpr float kHeight = 1.8f;

// Idle holds the right arm out; Walk swings the left thigh from forward to back and back again;
// Run holds the left thigh back; Attack raises the left arm and the right thigh, late in the clip.
constexpr const char* kPoses = R"([
  {"clip": "Idle", "keys": [{"time": 0, "bones": {"RightUpperArm": [0, 0, 60]}}]},
  {"clip": "Walk", "keys": [
    {"time": 0, "bones": {"LeftUpperLeg": [-40, 0, 0]}},
    {"time": 0.5, "hip": -0.1, "bones": {"LeftUpperLeg": [40, 0, 0]}}]},
  {"clip": "Run", "keys": [{"time": 0, "bones": {"LeftUpperLeg": [60, 0, 0]}}]},
  {"clip": "Attack", "keys": [
    {"time": 0.25, "bones": {"LeftUpperArm": [-20, 0, 0]}},
    {"time": 0.75, "bones": {"LeftUpperArm": [-90, 0, 0], "RightUpperLeg": [-50, 0, 0]}}]}
])";

std::unique_ptr<PoseTable> LoadPoses(const std::string& json) {
  auto table = std::make_unique<PoseTable>();
  DataSet data;  // nothing is loaded: the fields name no asset
  LoadContext ctx(data, "assets/poses/test.json", "asset \"TestPoses\"");
  ReadFieldsFromJson(*table, nlohmann::json::object({{"poses", nlohmann::json::parse(json)}}), ctx);
  return table;
}

class PoseTest : public AnimFixture {
 protected:
  PoseTest() : poses_(LoadPoses(kPoses)) {
    animator().SetRigHeight(kHeight);
    player().SetPoseTables({poses_.get()});
  }

  Transform& Bone(HumanBone bone) {
    Transform* node = animator().GetBoneTransform(bone);
    EXPECT_NE(node, nullptr) << BoneNodeName(bone);
    return *node;
  }
  // The bone's turn about x, in degrees (the only turn these poses make on it).
  float Pitch(HumanBone bone) {
    const Quat q = Bone(bone).localRotation();
    return 2 * std::atan2(q.x, q.w) * 57.2957795f;
  }
  float Roll(HumanBone bone) {
    const Quat q = Bone(bone).localRotation();
    return 2 * std::atan2(q.z, q.w) * 57.2957795f;
  }

  std::unique_ptr<PoseTable> poses_;
};

TEST_F(PoseTest, TheRigIsOneNodePerBoneUnderItsParent) {
  bool listed[kHumanBoneCount] = {};
  for (const RigBone& entry : kRigBones) {
    const int i = static_cast<int>(entry.bone);
    EXPECT_FALSE(listed[i]) << BoneNodeName(entry.bone) << " listed twice";
    listed[i] = true;
    Transform& node = Bone(entry.bone);
    EXPECT_EQ(node.gameObject().name(), BoneNodeName(entry.bone));
    Transform* parent = entry.parent == entry.bone ? &model().transform() : &Bone(entry.parent);
    EXPECT_EQ(node.parent(), parent) << BoneNodeName(entry.bone);
  }
  // Proportioned as a person standing: the head near the top, the feet on the ground, the
  // hands at the thighs.
  EXPECT_NEAR(Bone(HumanBone::Head).position().y, 0.89f * kHeight, 0.01f);
  EXPECT_NEAR(Bone(HumanBone::LeftFoot).position().y, 0.035f * kHeight, 0.01f);
  EXPECT_LT(Bone(HumanBone::LeftHand).position().x, -0.15f * kHeight);
  EXPECT_NEAR(Bone(HumanBone::RightHand).position().y, 0.5f * kHeight, 0.03f);
}

TEST_F(PoseTest, TheRigTakesInTheNodesTheModelHasWithWhatHangsBelowThem) {
  Animator& other = CreateObject("Other").AddComponent<Animator>();
  GameObject& hand = CreateObject("RightHand", &other.gameObject());
  GameObject& effect = CreateObject("WebEffect", &hand);
  other.SetRigHeight(kHeight);
  Transform* bone = other.GetBoneTransform(HumanBone::RightHand);
  ASSERT_EQ(bone, &hand.transform());
  EXPECT_EQ(bone->parent(), other.GetBoneTransform(HumanBone::RightLowerArm));
  EXPECT_EQ(effect.transform().parent(), &hand.transform());
}

TEST_F(PoseTest, ALoopingClipIsSampledAtThePlayersPhaseAndWrapsToItsFirstKey) {
  const float restHip = RigRestOffset(HumanBone::Hips, kHeight).y;
  // Walk lasts 2 s: each start is moved on by a frame's 1/16 before it is looked at.
  for (const float start : {0.0f, 0.125f, 0.4375f, 0.75f, 0.9375f}) {
    ClipTransition walk = Cut("Walk");
    walk.normalizedStartTime = start;
    player().Play(walk);
    Step(1);
    const float phase = std::fmod(start + kFrame / 2, 1.0f);
    SCOPED_TRACE(phase);
    const float expected = phase <= 0.5f ? -40 + 160 * phase : 40 - 160 * (phase - 0.5f);
    EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), expected, 0.05f);
    const float hip = phase <= 0.5f ? -0.2f * phase : -0.1f + 0.2f * (phase - 0.5f);
    EXPECT_NEAR(Bone(HumanBone::Hips).localPosition().y, restHip + hip * kHeight, 1e-4f);
  }
}

TEST_F(PoseTest, AClipThatDoesNotLoopHoldsItsEndKeysOutsideThem) {
  AnimState attack = player().Play(Cut("Attack"));
  Step(1);  // phase 0.125: before the first key
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperArm), -20, 0.05f);
  Step(3);  // 0.5: halfway between the keys
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperArm), -55, 0.05f);
  Step(4);  // at its end
  EXPECT_FLOAT_EQ(attack.phase(), 1);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperArm), -90, 0.05f);
  EXPECT_NEAR(Pitch(HumanBone::RightUpperLeg), -50, 0.05f);
}

TEST_F(PoseTest, ACrossFadeBlendsTheTwoPosesByTheirWeights) {
  player().Play(Cut("Idle"));
  Step(1);
  EXPECT_NEAR(Roll(HumanBone::RightUpperArm), 60, 0.05f);
  ClipTransition run("Run");
  run.fadeDuration = 0.5f;
  player().Play(run);
  Step(2);  // halfway through the fade
  EXPECT_NEAR(Roll(HumanBone::RightUpperArm), 30, 0.05f);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 30, 0.05f);
  Step(2);
  EXPECT_NEAR(Roll(HumanBone::RightUpperArm), 0, 0.05f);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 60, 0.05f);
}

TEST_F(PoseTest, AMixerBlendsItsChildrenByTheParameter) {
  LinearMixerTransition mixer;
  mixer.children = {{"Idle", 0}, {"Run", 1}};
  mixer.fadeDuration = 0;
  LinearMixerState state = player().Play(mixer);
  // Turns are mixed as normalised sums, which bend an uneven mix by a fraction of a degree.
  for (const float parameter : {0.0f, 0.25f, 0.5f, 1.0f}) {
    state.SetParameter(parameter);
    Step(1);
    SCOPED_TRACE(parameter);
    EXPECT_NEAR(Roll(HumanBone::RightUpperArm), 60 * (1 - parameter), 0.5f);
    EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 60 * parameter, 0.5f);
  }
}

TEST_F(PoseTest, AMaskedLayerPosesOnlyItsPartsAndAnAdditiveOneTurnsOnTop) {
  player().Play(Cut("Run"));
  const AvatarMask leftArm({AvatarPart::LeftArm});
  AnimLayer& arms = player().Layer(1);
  arms.SetMask(&leftArm);
  arms.SetWeight(0.5f);
  AnimState attack = arms.Play(Cut("Attack"));
  attack.SetNormalizedTime(1);
  Step(1);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperArm), -45, 0.05f);  // half the layer's -90
  EXPECT_NEAR(Pitch(HumanBone::RightUpperLeg), 0, 0.05f);   // outside the mask
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 60, 0.05f);   // the base layer's

  AnimLayer& flinch = player().Layer(2);
  flinch.SetAdditive(true);
  flinch.Play(Cut("Run"));  // 60 more on the left thigh
  Step(1);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 120, 0.05f);
  flinch.SetWeight(0.25f);
  Step(1);
  EXPECT_NEAR(Pitch(HumanBone::LeftUpperLeg), 75, 0.05f);
}

TEST_F(PoseTest, TheBoneLookupFollowsThePose) {
  const Vec3 restHand = Bone(HumanBone::LeftHand).position();
  const Vec3 shoulder = Bone(HumanBone::LeftUpperArm).position();
  AnimState attack = player().Play(Cut("Attack"));
  attack.SetNormalizedTime(1);
  Step(1);
  // The arm points straight ahead: the hand at shoulder height, an arm's length in front.
  const Vec3 hand = animator().GetBoneTransform(HumanBone::LeftHand)->position();
  const float arm = (0.17f + 0.155f) * kHeight;
  EXPECT_NEAR(hand.y, shoulder.y, 1e-3f);
  EXPECT_NEAR(hand.z, arm, 1e-3f);
  EXPECT_NEAR(restHand.y, shoulder.y - arm, 1e-3f);
  // A model turned or moved carries its bones along.
  hero().transform().SetPosition({3, 0, 0});
  EXPECT_NEAR(animator().GetBoneTransform(HumanBone::LeftHand)->position().x, hand.x + 3, 1e-3f);
}

TEST_F(PoseTest, AClipWithoutPosesLeavesTheRestPose) {
  player().Play(Cut("Idle"));
  Step(1);
  PoseTable none;
  player().SetPoseTables({&none});
  player().Play(Cut("Walk"));
  Step(1);
  EXPECT_NEAR(Roll(HumanBone::RightUpperArm), 0, 0.05f);
  EXPECT_EQ(player().PoseOf(table().Find("Walk")), nullptr);
}

TEST_F(PoseTest, RootPlacesCarryTheBodyInsteadOfTheSteadyVelocity) {
  // Run's table velocity is 6 m/s; its poses put the whole metre of a cycle in its second half.
  const std::unique_ptr<PoseTable> lunge = LoadPoses(R"([{"clip": "Run", "keys": [
      {"time": 0, "root": [0, 0, 0]}, {"time": 0.5, "root": [0, 0, 0]},
      {"time": 1, "root": [0, 0, 1]}]}])");
  player().SetPoseTables({lunge.get()});
  animator().SetApplyRootMotion(true);
  player().Play(Cut("Run"));
  Step(4);
  EXPECT_NEAR(model().transform().position().z, 0, 1e-5f);
  Step(2);
  EXPECT_NEAR(model().transform().position().z, 0.5f, 1e-5f);
  Step(8);  // past a wrap, to three quarters of the next cycle: one metre a cycle
  EXPECT_NEAR(model().transform().position().z, 1.5f, 1e-5f);
}

struct BadPose {
  const char* json;
  const char* error;
};

TEST(PoseData, BadPosesAreRefusedNamingTheField) {
  const BadPose cases[] = {
      {R"([{"clip": "A", "keys": []}])",
       "field \"poses[0].keys\": a clip pose needs at least one key"},
      {R"([{"keys": [{"time": 0}]}])", "field \"poses[0].clip\": a clip pose names its clip"},
      {R"([{"clip": "A", "keys": [{"time": 0.5}, {"time": 0.5}]}])",
       "field \"poses[0].keys[1]\": key times must rise"},
      {R"([{"clip": "A", "keys": [{"time": 0, "bones": {"Tail": [0, 0, 0]}}]}])",
       "field \"poses[0].keys[0].bones.Tail\": no humanoid bone of that name"},
      {R"([{"clip": "A", "keys": [{"time": 1.5}]}])", "field \"poses[0].keys[0].time\""},
      {R"([{"clip": "A", "keys": [{"time": 0, "root": [0, 0, 0]}, {"time": 1}]}])",
       "either every key says where the root is or none does"},
      {R"([{"clip": "A", "keys": [{"time": 0}]}, {"clip": "A", "keys": [{"time": 0}]}])",
       "clip \"A\" is already posed at [0]"},
      {R"([{"clip": "A", "keys": [{"time": 0, "bones": {"Head": [0, 1e9, 0]}}]}])",
       "angle out of range"},
  };
  for (const BadPose& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      LoadPoses(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("assets/poses/test.json"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace eng::test
