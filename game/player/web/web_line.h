#pragma once
// What a hand-to-target web line shares (a web to a moving node, a rope to a fixed point): late
// in each frame its far end travels toward the target while a spring-driven wave leaves the hand
// and settles. After maxTimer seconds the near end stops following the hand and stays in the air
// where the hand was. Purely drawn: a line pulls nothing. Its creator fills the hand, the target
// and maybe maxTimer before the first frame, and destroys the object to remove it, or switches it
// off to keep it for the next shot: switched on again, with its fields filled anew, the line
// starts over from the hand.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"
#include "engine/math/vec3.h"
#include "game/player/web/affect_curve.h"
#include "game/player/web/hand_side.h"
#include "game/player/web/spring.h"

namespace game {

class WebLine : public eng::Component {
  SF_TYPE(WebLine)

  static constexpr int kMaxQuality = 1024;

  HandSide side = HandSide::Left;
  int quality = 0;  // segments; the line has quality + 1 points
  float damper = 0;
  float strength = 0;
  float velocity = 0;  // the kick the wave starts with
  float waveCount = 0;
  float waveHeight = 0;
  AffectCurve affectCurve;
  eng::Ref<eng::Transform> webShooterTransform;  // the hand
  float maxTimer = 0.04f;                        // seconds the near end follows the hand

  Spring spring;
  eng::Ref<eng::LineRenderer> lr;
  eng::Vec3 currentGrapplePosition;  // the travelling far end
  eng::Ref<eng::Transform> origin;
  bool released = false;
  eng::Vec3 actualOrigin;  // the near end, frozen once released
  float timer = 0;

  template <class V>
  void Fields(V& v) {
    v("side", side);
    v("quality", quality);
    v("damper", damper);
    v("strength", strength);
    v("velocity", velocity);
    v("waveCount", waveCount);
    v("waveHeight", waveHeight);
    v("affectCurve", affectCurve);
    v("webShooterTransform", webShooterTransform);
    v("maxTimer", maxTimer);
  }

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 protected:
  virtual eng::Vec3 TargetPosition() const = 0;
  // Fraction per second of the remaining way the far end covers.
  virtual float ReachRate() const = 0;
  virtual void Started() {}
  virtual void Drawing() {}

 private:
  void Launch();

  bool ready_ = false;
  std::vector<eng::Vec3> points_;  // sized once, reused every frame
};

}  // namespace game
