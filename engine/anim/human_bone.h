#pragma once
// The humanoid bones game code asks an animator for. A model names its bone nodes exactly as the
// enumerators are spelled ("LeftHand"), anywhere below the animator's object.
#include <cstdint>
#include <string_view>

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
};

inline constexpr int kHumanBoneCount = 9;

// The node name of the bone; empty for a value outside the enumeration.
std::string_view BoneNodeName(HumanBone bone);

}  // namespace eng
