#pragma once
// The seven-day login popup: the seven day boxes, today's reward paid once by the claim button or
// twice after a rewarded video, and the claim recorded for the login manager. While it shows, the
// game is paused. Its look (which days read as claimed, which is today, whether a claim is open)
// is set the first time it shows in a scene and kept for later showings in that scene. Cash it
// pays flies from the day's box to the cash counter.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace game {

class CashRewardAuto;
class DailyRewardBox;
class ItemBase;

class UILogin7Day : public eng::Component {
  SF_TYPE(UILogin7Day)

  static constexpr int kDays = 7;
  static constexpr float kCloseAfterDoubleSeconds = 0.5f;

  // The first popup that wakes keeps the post.
  static UILogin7Day* instance(const eng::World& world) {
    return eng::CurrentInstance<UILogin7Day>(world);
  }

  std::vector<eng::Ref<DailyRewardBox>> dailyRewardBoxes;
  eng::Ref<eng::GameObject> btnActiveClaim;
  eng::Ref<eng::GameObject> btnActiveClaimX2;
  eng::Ref<eng::GameObject> textClaimed;
  int countLogin = 0;
  ItemBase* itemDay4 = nullptr;
  ItemBase* itemDay7 = nullptr;
  bool isReady = false;
  eng::TemplateRef moneyEffect;         // the flying-cash spawner
  eng::Ref<eng::Transform> moneyBox;    // where flying cash lands
  eng::Ref<eng::Transform> flyingCash;  // what it flies in (drawn above the popup)
  std::vector<eng::Ref<CashRewardAuto>> listcashReward;

  template <class V>
  void Fields(V& v) {
    v("dailyRewardBoxes", dailyRewardBoxes);
    v("btnActiveClaim", btnActiveClaim);
    v("btnActiveClaimX2", btnActiveClaimX2);
    v("textClaimed", textClaimed);
    v("itemDay4", itemDay4);
    v("itemDay7", itemDay7);
    v("moneyEffect", moneyEffect);
    v("moneyBox", moneyBox);
    v("flyingCash", flyingCash);
  }

  // Pays today's reward mul times (the claim button passes 1); once per showing's claim.
  void ButtonClaim(int mul);
  // A rewarded video at "ClaimX2 Day " + the day, then the reward twice.
  void ButtonClaimX2Ads();
  void DisablePopup();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetUpLook();
  void PayDay(int day, int mul);
  void PayCash(int day, int cash);
  void ShowClaimed();
  DailyRewardBox* Box(int day) const;

  bool lookSet_ = false;
};

}  // namespace game
