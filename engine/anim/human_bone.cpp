/*
 * Maps each humanoid bone to its node name, a name back to its bone, and a bone to the body part
 * that layer masks use. One switch holds the names for both directions: the reverse lookup runs it
 * over the bone values until a name matches. None of the functions keeps state, so they can be
 * called in any order.
 */
#include "engine/anim/human_bone.h"

#include "engine/data/enum_registry.h"

// A new bone has to be entered here as well as in the enum, kHumanBoneCount, BoneNodeName and
// kRigBones.
SF_REGISTER_ENUM(eng::HumanBone, "Eng.HumanBone", Chest, UpperChest, Head, LeftHand, RightHand,
                 LeftIndexProximal, RightIndexProximal, LeftFoot, RightFoot, Hips, Spine, Neck,
                 LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
                 RightLowerArm, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg);

namespace eng {

std::string_view BoneNodeName(HumanBone bone) {
  switch (bone) {
    case HumanBone::Chest:
      return "Chest";
    case HumanBone::UpperChest:
      return "UpperChest";
    case HumanBone::Head:
      return "Head";
    case HumanBone::LeftHand:
      return "LeftHand";
    case HumanBone::RightHand:
      return "RightHand";
    case HumanBone::LeftIndexProximal:
      return "LeftIndexProximal";
    case HumanBone::RightIndexProximal:
      return "RightIndexProximal";
    case HumanBone::LeftFoot:
      return "LeftFoot";
    case HumanBone::RightFoot:
      return "RightFoot";
    case HumanBone::Hips:
      return "Hips";
    case HumanBone::Spine:
      return "Spine";
    case HumanBone::Neck:
      return "Neck";
    case HumanBone::LeftShoulder:
      return "LeftShoulder";
    case HumanBone::RightShoulder:
      return "RightShoulder";
    case HumanBone::LeftUpperArm:
      return "LeftUpperArm";
    case HumanBone::RightUpperArm:
      return "RightUpperArm";
    case HumanBone::LeftLowerArm:
      return "LeftLowerArm";
    case HumanBone::RightLowerArm:
      return "RightLowerArm";
    case HumanBone::LeftUpperLeg:
      return "LeftUpperLeg";
    case HumanBone::RightUpperLeg:
      return "RightUpperLeg";
    case HumanBone::LeftLowerLeg:
      return "LeftLowerLeg";
    case HumanBone::RightLowerLeg:
      return "RightLowerLeg";
  }
  // Reached only by a value cast from outside the enumeration. Without a default label above, a
  // compiler that checks enum switches can point out a missing bone.
  return {};
}

// The match is exact and case-sensitive: "LeftHand" is found, "lefthand" is not. On failure
// outBone keeps its old value.
bool BoneFromName(std::string_view name, HumanBone& outBone) {
  // Relies on the enumerators running from 0 without gaps. A count above their number would also
  // let an empty name match, since BoneNodeName returns empty there.
  for (int i = 0; i < kHumanBoneCount; ++i) {
    if (BoneNodeName(static_cast<HumanBone>(i)) == name) {
      outBone = static_cast<HumanBone>(i);
      return true;
    }
  }
  return false;
}

// Hands are parts of their own, apart from the arms, while a foot belongs to its leg.
AvatarPart BonePart(HumanBone bone) {
  switch (bone) {
    case HumanBone::Neck:
    case HumanBone::Head:
      return AvatarPart::Head;
    case HumanBone::LeftShoulder:
    case HumanBone::LeftUpperArm:
    case HumanBone::LeftLowerArm:
      return AvatarPart::LeftArm;
    case HumanBone::RightShoulder:
    case HumanBone::RightUpperArm:
    case HumanBone::RightLowerArm:
      return AvatarPart::RightArm;
    case HumanBone::LeftHand:
    case HumanBone::LeftIndexProximal:
      return AvatarPart::LeftHand;
    case HumanBone::RightHand:
    case HumanBone::RightIndexProximal:
      return AvatarPart::RightHand;
    case HumanBone::LeftUpperLeg:
    case HumanBone::LeftLowerLeg:
    case HumanBone::LeftFoot:
      return AvatarPart::LeftLeg;
    case HumanBone::RightUpperLeg:
    case HumanBone::RightLowerLeg:
    case HumanBone::RightFoot:
      return AvatarPart::RightLeg;
    // Takes Hips, Spine, Chest and UpperChest, and also a new bone that is given no case above.
    default:
      return AvatarPart::Body;
  }
}

}  // namespace eng
