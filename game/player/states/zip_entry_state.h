#pragma once
// The zip: told its target point (and the car's zip point, when it zips onto a car) before it is
// entered.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/states/player_state_base.h"

namespace game {

class ZipEntryState : public PlayerStateBase {
  SF_TYPE(ZipEntryState)

  eng::Vec3 zipPoint;
  eng::Ref<eng::Transform> targetZipPointTransform;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
  }
};

}  // namespace game
