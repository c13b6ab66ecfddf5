/*
 * Handles a pack's two ways of payment, both logged before anything is granted. The video path
 * gives the item and raises today's stored count from its callback, while the cash path takes the
 * cash first; both end in the success panel. Update polls the stored count, so a claim or a new
 * day reaches the label without a signal.
 */
#include "game/ui/ads/iap_pack.h"

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/liveops/local_date.h"
#include "game/ui/menu/shop_tab.h"
#include "game/ui/rewarded_video.h"
#include "platform/services/analytics_backend.h"
#include "sdk/core/runner/local_services.h"

namespace game {

const std::string& IAPPack::TodayKey() {
  const platform::LocalDateTime now = LocalNow(world());
  // Rebuilt only when the date changes, since Update asks for the key every frame.
  if (todayKey_.empty() || !platform::SameDate(now, keyDate_)) {
    keyDate_ = now;
    todayKey_ = packName + TodayKeyText(world());
  }
  return todayKey_;
}

int IAPPack::ClaimsToday() { return eng::Prefs::GetInt(world(), TodayKey(), 0); }

void IAPPack::Update() {
  eng::Text* label = freeText.Get();
  if (freeCount <= 0 || !label) return;
  const int claims = ClaimsToday();
  if (claims == shownClaims_) return;
  shownClaims_ = claims;
  // With freeCount 3 and one claim made, the label reads "Free (2/3)".
  label->SetText("Free (" + std::to_string(freeCount - claims) + "/" + std::to_string(freeCount) +
                 ")");
  if (eng::Button* button = label->GetComponentInParent<eng::Button>(true)) {
    button->SetInteractable(claims < freeCount);
  }
}

void IAPPack::LogPurchase() const {
  quarlo::LocalServices(world()).analytics().LogEvent("Purchase_" + packName, {});
}

void IAPPack::PurchaseRW() {
  LogPurchase();
  // The pack may be gone when the video ends; the reference then gives null and nothing is
  // granted.
  const eng::Ref<IAPPack> self(this);
  ShowRewardedVideo(world(), kFreePlacement, [self] {
    if (IAPPack* pack = self.Get()) pack->GrantFreeClaim();
  });
}

void IAPPack::GrantFreeClaim() {
  if (item) item->UseItem(world());
  // The key is looked up after the video, so a claim that runs past midnight counts for the new
  // day.
  eng::Prefs::SetInt(world(), TodayKey(), ClaimsToday() + 1);
  eng::Prefs::Save(world());
  ShowSuccess();
}

void IAPPack::PurchaseCash(int amount) {
  LogPurchase();
  if (amount < 0) {
    // A negative price would pay the player for the pack.
    eng::Log::Error("IAPPack " + packName + ": refused the negative price " +
                    std::to_string(amount));
    return;
  }
  const SceneReferences* refs = SceneReferences::instance(world());
  UserData* user = refs ? refs->userData.Get() : nullptr;
  // Paying comes before granting, so a failed payment gives no item.
  if (!user || !user->ConsumeCash(amount)) return;
  if (item) item->UseItem(world());
  ShowSuccess();
}

void IAPPack::ShowSuccess() {
  const ShopTab* shop = GetComponentInParent<ShopTab>(true);
  if (eng::GameObject* panel = shop ? shop->successPanel.Get() : nullptr) panel->SetActive(true);
}

}  // namespace game

SF_REGISTER(game::IAPPack, "Game.IAPPack", SF_BASES(eng::Component));
SF_OPERATIONS(game::IAPPack, eng::Component, eng::op("PurchaseRW", &game::IAPPack::PurchaseRW),
              eng::op("PurchaseCash", &game::IAPPack::PurchaseCash))
