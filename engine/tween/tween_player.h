#pragma once
// A tween placed in a scene: one move, turn, scale, fade, fill or tint of a target object (its own
// object unless another is named), authored in data and played when the component is enabled, or
// from code and by name ("Restart", "PlayForward", "PlayBackwards").
//
// The tween is kept after it completes, so that a restart runs it again from the values it first
// started from and a backward play returns it to them. Fades, fills and tints act on the first
// component of the target that has that channel (see tween_channels.h).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_timing.h"

namespace eng {

enum class TweenKind : std::uint8_t {
  Move,         // world position to endValue
  LocalMove,    // local position to endValue
  Rotate,       // world rotation to the Euler angles endValue
  LocalRotate,  // local rotation to the Euler angles endValue
  Scale,        // local scale to endValue
  Fade,         // alpha to endAmount
  Fill,         // fill amount to endAmount
  Tint,         // colour to endColor
};

class TweenPlayer final : public Component {
  SF_TYPE(TweenPlayer)

  TweenKind kind = TweenKind::Scale;
  Ref<GameObject> target;  // empty: this component's own object
  Vec3 endValue = Vec3::one;
  float endAmount = 1;
  Color endColor = Color::white;
  TweenTiming timing;
  bool playOnEnable = true;

  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("target", target);
    v("endValue", endValue);
    v("endAmount", endAmount);
    v("endColor", endColor);
    v("timing", timing);
    v("playOnEnable", playOnEnable);
  }

  void OnEnable() override;
  void OnDestroy() override;

  // From the start values, delay included; the first call makes the tween.
  void Restart();
  void PlayForward();
  // Back toward the start values from wherever the tween is; nothing before it has first played.
  void PlayBackwards();
  void Kill(bool complete = false);

  const Tween& tween() const { return tween_; }

 private:
  Tween Make();
  GameObject* TargetObject() const;

  Tween tween_;
};

}  // namespace eng
