#pragma once
// A bundle of ropes sharing one hand and one target (the swing's rope is several strands). The
// ropes wait inactive below the bundle; on its first frame it hands them the hand, the target and
// the attachment time and lets them go. The attachment time is passed on every frame, so the
// creator may lengthen it later (a loop holds the rope to the hand throughout).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/web/hand_side.h"
#include "game/player/web/zipping_rope.h"

namespace game {

class WebMultiLine : public eng::Component {
  SF_TYPE(WebMultiLine)

  std::vector<eng::Ref<ZippingRope>> webList;
  HandSide side = HandSide::Left;
  eng::Vec3 zipPoint;
  eng::Ref<eng::Transform> webShooterTransform;
  float maxTimer = 0;

  template <class V>
  void Fields(V& v) {
    v("webList", webList);
    v("side", side);
    v("zipPoint", zipPoint);
    v("webShooterTransform", webShooterTransform);
    v("maxTimer", maxTimer);
  }

  void Start() override;
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace game
