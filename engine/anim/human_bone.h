#pragma once
// The humanoid bones of a figure. A model names its bone nodes exactly as the enumerators are
// spelled ("LeftHand"), anywhere below the animator's object; an animator with a rig height
// builds them itself (humanoid_rig.h). The first nine are the ones game code asks for by name;
// the rest complete the skeleton a pose turns.
#include <cstdint>
#include <string_view>

#include "engine/anim/avatar_mask.h"

namespace eng {

enum class HumanBone : std::uint8_t {
  Chest,
  UpperChest,
  Head,
  LeftHand,
  RightHand,
  LeftIndexProximal,
  RightIndexProximal,
  LeftFoot,
  RightFoot,
  Hips,
  Spine,
  Neck,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
};

inline constexpr int kHumanBoneCount = 22;

// The node name of the bone; empty for a value outside the enumeration.
std::string_view BoneNodeName(HumanBone bone);
// The bone of that node name; false when none is.
bool BoneFromName(std::string_view name, HumanBone& outBone);
// The part of the body a layer mask names the bone by.
AvatarPart BonePart(HumanBone bone);

}  // namespace eng
