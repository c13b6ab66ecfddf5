#pragma once
// Plays its own clips for animation events (FootStep, Jump, Slide, ShootWeb) at fixed volumes,
// with no master volume and regardless of the sound-effect setting.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class FootStepReceiver : public eng::Component {
  SF_TYPE(FootStepReceiver)

  std::vector<eng::AudioClip*> clip;
  eng::AudioClip* jump = nullptr;
  eng::AudioClip* shootweb = nullptr;
  eng::AudioClip* slide = nullptr;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("jump", jump);
    v("shootweb", shootweb);
    v("slide", slide);
  }

  void FootStep();
  void Jump();
  void Slide();
  void ShootWeb();
};

}  // namespace game
