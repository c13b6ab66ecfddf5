#pragma once
// The no-ads offer panel: while it is up its buttons must work over a game whose input is
// locked, so enabling it lets go of the lock and keeps what it found.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/foundation/items/item_base.h"

namespace game {

class NoAdsQuickAccess : public eng::Component {
  SF_TYPE(NoAdsQuickAccess)

  ItemBase* noadsItem = nullptr;  // the no-ads reward item
  bool inputStateStart = false;   // the input lock found when the panel was enabled

  template <class V>
  void Fields(V& v) {
    v("noadsItem", noadsItem);
  }

  void OnEnable() override;
};

// Marks the no-ads button; it does nothing itself.
class NoAdsBtn : public eng::Component {
  SF_TYPE(NoAdsBtn)
};

}  // namespace game
