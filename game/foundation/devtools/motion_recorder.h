#pragma once
// A developer's root-motion probe: plays a clip and, each physics step until the clip ends,
// records how far the object moved and turned (yaw, degrees) since the step before, for reading
// off in a field dump.
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

class MotionRecorder : public eng::Component {
  SF_TYPE(MotionRecorder)

  eng::ClipTransition clip;
  eng::Ref<eng::AnimationPlayer> animPlayer;
  std::vector<eng::Vec3> pos;
  std::vector<float> deltaEulerY;
  bool recording = false;
  eng::Vec3 cachedPos;
  float cachedEulerY = 0;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("animPlayer", animPlayer);
    v("pos", pos);
    v("deltaEulerY", deltaEulerY);
    v("recording", recording);
    v("cachedPos", cachedPos);
    v("cachedEulerY", cachedEulerY);
  }

  // The turn from one yaw to the next the short way round: 179 to -179 is +2.
  static float YawStep(float from, float to);

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
