#pragma once
// The completion panel after a won mission: up to two skill offers (the end-screen skills not yet
// owned, in list order), 80 cash paid automatically, 160 more after a rewarded video, and an
// energy cell when it closes. Cash flies to the counter before it is paid; closing pays whatever
// is still unpaid at once. Timings run on real time: the game is paused behind the panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/text.h"
#include "game/ui/panels/cash_payouts.h"

namespace game {

class CashRewardAuto;
class SkillInfoBoxCompleteUI;
class Skill;
class UserData;

class CompletePanel : public eng::Component {
  SF_TYPE(CompletePanel)

  static constexpr int kCashReward = 80;
  static constexpr int kVideoCashReward = 160;
  static constexpr const char* kVideoPlacement = "RW_EXP_X3_MISSION";
  static constexpr int kOffers = 2;

  eng::Ref<eng::GameObject> skillUnlockable;
  eng::Ref<eng::GameObject> noSkillUnlockable;
  eng::Ref<eng::Text> cashReward1;
  eng::Ref<eng::Text> cashReward2;
  eng::Ref<eng::GameObject> claimADBtn1;
  eng::Ref<eng::GameObject> claimADBtn2;
  eng::Ref<eng::GameObject> claimdoneBtn1;
  eng::Ref<eng::GameObject> claimdoneBtn2;
  eng::Ref<SkillInfoBoxCompleteUI> skillInfoBoxMoney;
  eng::Ref<SkillInfoBoxCompleteUI> skillInfoBoxAD;
  eng::TemplateRef moneyEffect;
  eng::Ref<eng::Transform> effectSpawnPoint;
  eng::Ref<eng::Transform> effectSpawnPointAD;
  eng::Ref<eng::Transform> moneyBox;
  std::vector<eng::Ref<CashRewardAuto>> listcashReward;

  template <class V>
  void Fields(V& v) {
    v("skillUnlockable", skillUnlockable);
    v("noSkillUnlockable", noSkillUnlockable);
    v("cashReward1", cashReward1);
    v("cashReward2", cashReward2);
    v("claimADBtn1", claimADBtn1);
    v("claimADBtn2", claimADBtn2);
    v("claimdoneBtn1", claimdoneBtn1);
    v("claimdoneBtn2", claimdoneBtn2);
    v("skillInfoBoxMoney", skillInfoBoxMoney);
    v("skillInfoBoxAD", skillInfoBoxAD);
    v("moneyEffect", moneyEffect);
    v("effectSpawnPoint", effectSpawnPoint);
    v("effectSpawnPointAD", effectSpawnPointAD);
    v("moneyBox", moneyBox);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Buttons.
  void ClaimAD();
  void ClosePanel();

  static int GetCashRewardAmount() { return kCashReward; }
  // The first kOffers end-screen skills the player does not own, in list order.
  static std::vector<Skill*> SkillOffers(const UserData& user);

  bool opened() const { return opened_; }
  const CashPayouts& payouts() const { return payouts_; }

 private:
  void ShowOffers();
  void ShowVideoClaimed(bool claimed);
  CashPayouts::Flight Flight();

  bool opened_ = false;
  CashPayouts payouts_{[this](int amount) { PayCash(amount); }};
  void PayCash(int amount);
};

}  // namespace game
