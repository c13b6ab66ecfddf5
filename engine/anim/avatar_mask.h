#pragma once
// Which parts of the body an animation layer drives. A layer without a mask drives them all; a
// layer whose mask leaves out Root adds no root motion. Authored as a settings asset:
//   {"type": "Eng.AvatarMask", "name": "LeftHandOnly", "fields": {"parts": ["LeftHand"]}}
#include <cstdint>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {

enum class AvatarPart : std::uint8_t {
  Root,
  Body,
  Head,
  LeftArm,
  RightArm,
  LeftHand,
  RightHand,
  LeftLeg,
  RightLeg,
};

class AvatarMask : public Asset {
  SF_TYPE(AvatarMask)

  template <class V>
  void Fields(V& v) {
    v("parts", parts_);
  }

  AvatarMask() = default;
  explicit AvatarMask(std::vector<AvatarPart> parts) : parts_(std::move(parts)) {}

  bool Includes(AvatarPart part) const;
  const std::vector<AvatarPart>& parts() const { return parts_; }

 private:
  std::vector<AvatarPart> parts_;
};

}  // namespace eng
