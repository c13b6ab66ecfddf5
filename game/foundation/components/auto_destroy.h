#pragma once
// Destroys its object a set time of game time after its first frame.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class AutoDestroy : public eng::Component {
  SF_TYPE(AutoDestroy)

  float delay = 0;

  template <class V>
  void Fields(V& v) {
    v("delay", delay);
  }

  void Start() override;
};

}  // namespace game
