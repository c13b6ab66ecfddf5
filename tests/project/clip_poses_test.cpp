// The shipped poses: every attack lands its blow on the frame its hit event fires (the thug's on
// the frame his brain strikes), and the moves read as their names where a number can say so.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/clip_table.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/pose_table.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"

namespace eng {
namespace {

constexpr float kHeight = 1.8f;

// World-free forward kinematics over the rig's rest layout: each joint's place in the figure's
// frame for a pose.
struct Skeleton {
  Vec3 joint[kHumanBoneCount];
  Quat turn[kHumanBoneCount];
};

Skeleton Pose(const BodyPose& pose) {
  Skeleton s;
  for (const RigBone& entry : kRigBones) {
    const int i = static_cast<int>(entry.bone);
    const int p = static_cast<int>(entry.parent);
    Vec3 offset = entry.offset * kHeight;
    if (entry.bone == HumanBone::Hips) {
      offset.y += pose.hipOffset * kHeight;
      s.joint[i] = offset;
      s.turn[i] = pose.rotation[i];
      continue;
    }
    s.joint[i] = s.joint[p] + s.turn[p] * offset;
    s.turn[i] = s.turn[p] * pose.rotation[i];
  }
  return s;
}

struct Limb {
  HumanBone root, middle, end;
};
constexpr Limb kLimbs[] = {
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
};

// How straight the limb is: its reach over its length, 1 fully stretched.
float Extension(const Skeleton& s, const Limb& limb) {
  const auto at = [&](HumanBone b) { return s.joint[static_cast<int>(b)]; };
  const float length = Vec3::Distance(at(limb.root), at(limb.middle)) +
                       Vec3::Distance(at(limb.middle), at(limb.end));
  return Vec3::Distance(at(limb.root), at(limb.end)) / length;
}

float ExtensionAt(const ClipPose& pose, float phase, const Limb& limb) {
  BodyPose body;
  pose.Sample(phase, false, body);
  return Extension(Pose(body), limb);
}

// True when some limb is near straight at t and straighter there than anywhere else within
// window of it: a blow that lands at t.
bool StrikesAt(const ClipPose& pose, float t, float window) {
  constexpr float kStep = 0.005f;
  for (const Limb& limb : kLimbs) {
    const float there = ExtensionAt(pose, t, limb);
    if (there < 0.95f) continue;
    bool peak = true;
    for (float u = std::max(0.0f, t - window); u <= std::min(1.0f, t + window); u += kStep) {
      if (std::fabs(u - t) > 0.02f && ExtensionAt(pose, u, limb) > there + 0.01f) {
        peak = false;
        break;
      }
    }
    // The blow goes out from somewhere: the limb was bent before it.
    if (peak && ExtensionAt(pose, std::max(0.0f, t - window), limb) < there - 0.05f) return true;
  }
  return false;
}

class ShippedPoses : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetDataDir(world_, SF_TEST_DATA_DIR); }

  World world_;  // the shipped assets go into its data set
};

TEST_F(ShippedPoses, EveryHeroAttackLandsOnItsHitEvent) {
  const PoseTable* poses = Assets::Load<PoseTable>(world_, "HeroPoses");
  ASSERT_NE(poses, nullptr);
  int checked = 0;
  for (const char* tableName : {"CombatClips", "ReactionClips", "SkillsClips"}) {
    const ClipTable* table = Assets::Load<ClipTable>(world_, tableName);
    ASSERT_NE(table, nullptr) << tableName;
    for (int i = 0; i < table->clipCount(); ++i) {
      const AnimClip& clip = table->clip(i);
      const ClipPose* pose = poses->Find(clip.name);
      ASSERT_NE(pose, nullptr) << clip.name;
      for (const ClipEvent& event : clip.events) {
        if (event.name != "HitCheck" && event.name != "StartHitCheck" && event.name != "Throw") {
          continue;
        }
        ++checked;
        EXPECT_TRUE(StrikesAt(*pose, event.normalizedTime, 0.1f))
            << clip.name << " at " << event.normalizedTime;
      }
    }
  }
  EXPECT_GE(checked, 12);
}

// The thug's strike clip lands its blow by an event; his swing must peak there.
TEST_F(ShippedPoses, TheThugsBlowLandsAtHisStrikeEvent) {
  const ClipTable* table = Assets::Load<ClipTable>(world_, "ThugClips");
  const PoseTable* poses = Assets::Load<PoseTable>(world_, "ThugPoses");
  ASSERT_TRUE(table && poses);
  const AnimClip& clip = table->clip(table->Find("ThugStrike"));
  const ClipPose* pose = poses->Find(clip.name);
  ASSERT_NE(pose, nullptr);
  int strikes = 0;
  for (const ClipEvent& event : clip.events) {
    if (event.name != "Attack") continue;
    ++strikes;
    EXPECT_TRUE(StrikesAt(*pose, event.normalizedTime, 0.15f)) << event.normalizedTime;
  }
  EXPECT_EQ(strikes, 1);
}

TEST_F(ShippedPoses, RunCyclesPlantEachFootInTurn) {
  const PoseTable* poses = Assets::Load<PoseTable>(world_, "HeroPoses");
  ASSERT_NE(poses, nullptr);
  for (const char* name : {"RunForward", "SprintForward", "Walk"}) {
    SCOPED_TRACE(name);
    const ClipPose* pose = poses->Find(name);
    ASSERT_NE(pose, nullptr);
    // At each half cycle one foot is ahead of the body and the other behind, and they trade.
    BodyPose body;
    pose->Sample(0, true, body);
    const Skeleton a = Pose(body);
    pose->Sample(0.5f, true, body);
    const Skeleton b = Pose(body);
    const int left = static_cast<int>(HumanBone::LeftFoot);
    const int right = static_cast<int>(HumanBone::RightFoot);
    EXPECT_GT(a.joint[left].z, 0.15f);
    EXPECT_LT(a.joint[right].z, -0.1f);
    EXPECT_GT(b.joint[right].z, 0.15f);
    EXPECT_LT(b.joint[left].z, -0.1f);
    // The leading foot is down near the ground.
    EXPECT_LT(a.joint[left].y, 0.15f);
  }
}

}  // namespace
}  // namespace eng
