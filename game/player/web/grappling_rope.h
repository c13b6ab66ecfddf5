#pragma once
// The rope of a swing, from the hero's hand to the attach point, drawn only while the swing holds
// one. It never lets go of the hand; its wave jitters sideways at random every frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"
#include "engine/math/vec3.h"
#include "game/player/web/affect_curve.h"
#include "game/player/web/spring.h"
#include "game/player/web/swing_rope_source.h"

namespace game {

class GrapplingRope : public eng::Component {
  SF_TYPE(GrapplingRope)

  static constexpr float kReachRate = 12;

  Spring spring;
  eng::Ref<eng::LineRenderer> lr;
  eng::Vec3 currentGrapplePosition;
  int quality = 0;
  float damper = 0;
  float strength = 0;
  float velocity = 0;
  float waveCount = 0;
  float waveHeight = 0;
  AffectCurve affectCurve;
  eng::InterfaceRef<ISwingRopeSource> swingState;

  template <class V>
  void Fields(V& v) {
    v("quality", quality);
    v("damper", damper);
    v("strength", strength);
    v("velocity", velocity);
    v("waveCount", waveCount);
    v("waveHeight", waveHeight);
    v("affectCurve", affectCurve);
    v("swingState", swingState);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  const ISwingRopeSource* Source() const;

  bool ready_ = false;
  std::vector<eng::Vec3> points_;
};

}  // namespace game
