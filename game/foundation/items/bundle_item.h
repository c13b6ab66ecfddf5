#pragma once
// A shop bundle: bonus tech parts, optionally the end of ads, then its cash.
#include "game/foundation/items/item_base.h"

namespace game {

class BundleItem : public ItemBase {
  SF_TYPE(BundleItem)
  int cashAmount = 0;
  bool noAds = false;
  int bonusCash = 0;
  int bonusTechPart = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("cashAmount", cashAmount);
    v("noAds", noAds);
    v("bonusCash", bonusCash);
    v("bonusTechPart", bonusTechPart);
  }
  bool UseItem(eng::World& world) override;
  int GetItemCount() override { return cashAmount; }
};

}  // namespace game
