#pragma once
// Sits on a hero model and names the skin that model wears.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/skin.h"

namespace game {

class SkitterSkin : public eng::Component {
  SF_TYPE(SkitterSkin)

  Skin* skinData = nullptr;

  template <class V>
  void Fields(V& v) {
    v("skinData", skinData);
  }
};

}  // namespace game
