#pragma once
// One wire of the cut-the-wires minigame: cut once, and whole again when its panel closes.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class BombWire : public eng::Component {
  SF_TYPE(BombWire)

  eng::Ref<eng::GameObject> cutEffect;  // shown once the wire is cut
  bool cutted = false;

  template <class V>
  void Fields(V& v) {
    v("cutEffect", cutEffect);
  }

  // True for the first cut; a wire already cut stays as it is and answers false.
  bool Cut();
  void OnDisable() override;
};

}  // namespace game
