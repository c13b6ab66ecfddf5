/*
 * Registers the mask and its part names, and searches the listed parts one by one, so an empty
 * mask includes nothing.
 */
#include "engine/anim/avatar_mask.h"

#include <algorithm>

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(eng::AvatarPart, "Eng.AvatarPart", Root, Body, Head, LeftArm, RightArm, LeftHand,
                 RightHand, LeftLeg, RightLeg);
SF_REGISTER(eng::AvatarMask, "Eng.AvatarMask", SF_BASES(eng::Asset));

namespace eng {

bool AvatarMask::Includes(AvatarPart part) const {
  return std::find(parts_.begin(), parts_.end(), part) != parts_.end();
}

}  // namespace eng
