#pragma once
// A traversal challenge's end point: its idle glow until the player reaches it, then the done one.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/fx/particle_system.h"

namespace game {

class CheckPointEffect : public eng::Component {
  SF_TYPE(CheckPointEffect)

  eng::Ref<eng::ParticleSystem> idle;
  eng::Ref<eng::ParticleSystem> done;

  template <class V>
  void Fields(V& v) {
    v("idle", idle);
    v("done", done);
  }

  void Done();
};

}  // namespace game
