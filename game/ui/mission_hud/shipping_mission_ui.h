#pragma once
// The delivery run's HUD: one icon per drop-off, the first `count` of them lit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/ui/mission_hud/hot_dawg_ui.h"

namespace game {

class ShippingMissionUI : public eng::Component, public IShippingHud {
  SF_TYPE(ShippingMissionUI)

  std::vector<eng::Ref<HotDawgUI>> hotDawgUIList;

  template <class V>
  void Fields(V& v) {
    v("hotDawgUIList", hotDawgUIList);
  }

  // A count above the number of icons lights them all.
  void SetComplete(int count) override;
};

}  // namespace game
