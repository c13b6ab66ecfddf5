#pragma once
// Footstep animation events of the hero, turned into the hero's footstep sound (which honours the
// sound-effect setting).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/sound/sfx_manager.h"

namespace game {

class AnimationEventHandler : public eng::Component {
  SF_TYPE(AnimationEventHandler)

  static constexpr float kFootStepVolume = 0.3f;

  eng::Ref<SFXManager> sfxManager;

  template <class V>
  void Fields(V& v) {
    v("sfxManager", sfxManager);
  }

  void FootL();
  void FootR();
};

}  // namespace game
