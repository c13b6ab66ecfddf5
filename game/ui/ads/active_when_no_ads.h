#pragma once
// Shows its panel exactly while the player owns no-ads.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class ActiveWhenNoAds : public eng::Component {
  SF_TYPE(ActiveWhenNoAds)

  eng::Ref<eng::GameObject> donePanel;

  template <class V>
  void Fields(V& v) {
    v("donePanel", donePanel);
  }

  void Update() override;
};

}  // namespace game
