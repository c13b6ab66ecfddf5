#pragma once
// A web line from a hand to a fixed point, its far end reaching out over a few frames. It ends one
// unit below the point, where the hero hangs from it.
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/web/web_line.h"

namespace game {

class ZippingRope : public WebLine {
  SF_TYPE(ZippingRope)

  static constexpr float kReachRate = 12;

  eng::Vec3 zipPoint;

  template <class V>
  void Fields(V& v) {
    WebLine::Fields(v);
    v("zipPoint", zipPoint);
  }

 protected:
  eng::Vec3 TargetPosition() const override { return zipPoint - eng::Vec3::up; }
  float ReachRate() const override { return kReachRate; }
};

}  // namespace game
