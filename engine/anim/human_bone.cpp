#include "engine/anim/human_bone.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(eng::HumanBone, "Eng.HumanBone", Chest, UpperChest, Head, LeftHand, RightHand,
                 LeftIndexProximal, RightIndexProximal, LeftFoot, RightFoot);

namespace eng {

std::string_view BoneNodeName(HumanBone bone) {
  switch (bone) {
    case HumanBone::Chest: return "Chest";
    case HumanBone::UpperChest: return "UpperChest";
    case HumanBone::Head: return "Head";
    case HumanBone::LeftHand: return "LeftHand";
    case HumanBone::RightHand: return "RightHand";
    case HumanBone::LeftIndexProximal: return "LeftIndexProximal";
    case HumanBone::RightIndexProximal: return "RightIndexProximal";
    case HumanBone::LeftFoot: return "LeftFoot";
    case HumanBone::RightFoot: return "RightFoot";
  }
  return {};
}

}  // namespace eng
