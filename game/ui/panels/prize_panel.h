#pragma once
// The prize panel: the player picks one of the boxes and it opens on 100 cash (85 in 100 picks)
// or 400; the cash flies to the counter and is paid 2 s later, or at once when the panel closes
// first. One pick per opening: after it every other box shows its video face, which grants
// nothing. Closing adds an energy cell and hands back to the shell.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/ui/panels/cash_payouts.h"

namespace game {

class CashRewardAuto;
class PrizeBox;

class PrizePanel : public eng::Component {
  SF_TYPE(PrizePanel)

  static constexpr int kSmallPrize = 100;
  static constexpr int kBigPrize = 400;
  static constexpr float kSmallPrizeChance = 0.85f;  // a draw below it is the small prize
  static constexpr CashPayouts::Timing kTiming{0.2f, 0, 1};

  std::vector<eng::Ref<PrizeBox>> prizes;
  eng::Ref<eng::Transform> moneyBox;
  bool adwatched = false;
  eng::TemplateRef moneyEffect;
  int total = 0;
  int claimed = 0;  // cash paid out while this opening lasts
  std::vector<eng::Ref<CashRewardAuto>> listcashReward;

  template <class V>
  void Fields(V& v) {
    v("prizes", prizes);
    v("moneyBox", moneyBox);
    v("moneyEffect", moneyEffect);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Buttons.
  void ClaimFree(int index);
  void WatchAd(int index);
  void ClosePrizePanel();

  // The cash of one pick for a uniform draw in [0, 1].
  static int PrizeFor(float draw);

  bool opened() const { return opened_; }
  const CashPayouts& payouts() const { return payouts_; }

 private:
  void Paid(int amount);

  bool opened_ = false;
  bool picked_ = false;  // one pick per opening
  CashPayouts payouts_{[this](int amount) { Paid(amount); }};
};

}  // namespace game
