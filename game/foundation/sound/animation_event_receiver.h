#pragma once
// Sits on the animated model, where the animation events arrive, and hands footsteps on to the
// handler on the player root.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/sound/animation_event_handler.h"

namespace game {

class AnimationEventReceiver : public eng::Component {
  SF_TYPE(AnimationEventReceiver)

  eng::Ref<AnimationEventHandler> handler;

  template <class V>
  void Fields(V& v) {
    v("handler", handler);
  }

  void FootL();
  void FootR();
};

}  // namespace game
