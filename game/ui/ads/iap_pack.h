#pragma once
// One pack of the shop: claimed for free a few times a day by watching a rewarded video, or
// bought for cash. Free claims are counted per pack and per day under the pack's name followed by
// today's date; earlier days' keys stay where they are. The free-claim button shows the claims
// left and takes taps only while some are. A pack paid for shows its shop tab's success panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"
#include "game/foundation/items/item_base.h"
#include "platform/services/local_clock.h"

namespace game {

class IAPPack : public eng::Component {
  SF_TYPE(IAPPack)

  static constexpr const char* kFreePlacement = "RW_SHOP_FREE";

  ItemBase* item = nullptr;  // granted through UseItem
  std::string packName;      // the analytics suffix and the daily key's prefix
  eng::Ref<eng::Text> freeText;
  int freeCount = 0;  // free claims a day; 0 for packs without them

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("packName", packName);
    v("freeText", freeText);
    v("freeCount", freeCount);
  }

  // The free-claim button: a rewarded video, and the pack once it is watched to the end.
  void PurchaseRW();
  // The cash button, with the price.
  void PurchaseCash(int amount);

  // Today's free claims of this pack.
  int ClaimsToday();

  void Update() override;

 private:
  const std::string& TodayKey();
  void GrantFreeClaim();
  // The shop tab's panel that tells of a claim.
  void ShowSuccess();
  void LogPurchase() const;

  std::string todayKey_;
  platform::LocalDateTime keyDate_;
  int shownClaims_ = -1;  // the count the label shows, so it is written only when it changes
};

}  // namespace game
