#pragma once
// The humanoid skeleton an animator builds for a figure: one scene node per bone, each under its
// parent bone, placed where a person of the rig's height has that joint, with no rotation at
// rest (arms hanging, legs straight, facing +z, left at -x). A pose turns the nodes from there.
// Nodes the model already has under a bone's name are taken into the skeleton with what hangs
// below them, so that game objects fixed to a hand or the chest stay fixed to it.
#include <string_view>

#include "engine/anim/human_bone.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace eng {

class Transform;

struct RigBone {
  HumanBone bone;
  HumanBone parent;  // the bone itself for the hips, which hang from the animator's object
  Vec3 offset;       // from the parent bone, as a share of the rig's height
};

// Parents before children.
inline constexpr RigBone kRigBones[kHumanBoneCount] = {
    {HumanBone::Hips, HumanBone::Hips, {0, 0.53f, 0}},
    {HumanBone::Spine, HumanBone::Hips, {0, 0.06f, 0}},
    {HumanBone::Chest, HumanBone::Spine, {0, 0.10f, 0}},
    {HumanBone::UpperChest, HumanBone::Chest, {0, 0.09f, 0}},
    {HumanBone::Neck, HumanBone::UpperChest, {0, 0.065f, 0}},
    {HumanBone::Head, HumanBone::Neck, {0, 0.045f, 0}},
    {HumanBone::LeftShoulder, HumanBone::UpperChest, {-0.035f, 0.04f, 0}},
    {HumanBone::LeftUpperArm, HumanBone::LeftShoulder, {-0.14f, 0, 0}},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, {0, -0.17f, 0}},
    {HumanBone::LeftHand, HumanBone::LeftLowerArm, {0, -0.155f, 0}},
    {HumanBone::LeftIndexProximal, HumanBone::LeftHand, {0, -0.05f, 0.01f}},
    {HumanBone::RightShoulder, HumanBone::UpperChest, {0.035f, 0.04f, 0}},
    {HumanBone::RightUpperArm, HumanBone::RightShoulder, {0.14f, 0, 0}},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, {0, -0.17f, 0}},
    {HumanBone::RightHand, HumanBone::RightLowerArm, {0, -0.155f, 0}},
    {HumanBone::RightIndexProximal, HumanBone::RightHand, {0, -0.05f, 0.01f}},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, {-0.085f, -0.035f, 0}},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, {0, -0.235f, 0}},
    {HumanBone::LeftFoot, HumanBone::LeftLowerLeg, {0, -0.225f, 0}},
    {HumanBone::RightUpperLeg, HumanBone::Hips, {0.085f, -0.035f, 0}},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, {0, -0.235f, 0}},
    {HumanBone::RightFoot, HumanBone::RightLowerLeg, {0, -0.225f, 0}},
};

// Builds (or re-places) the skeleton below root for a figure of that height in metres and
// fills outBones, indexed by bone.
void BuildHumanoidRig(Transform& root, float height, Ref<Transform> (&outBones)[kHumanBoneCount]);

// The first node named name anywhere below parent, depth first; null when there is none.
Transform* FindNamedBelow(const Transform& parent, std::string_view name);

// The rest offset of the bone from its parent for a figure of that height.
Vec3 RigRestOffset(HumanBone bone, float height);

}  // namespace eng
