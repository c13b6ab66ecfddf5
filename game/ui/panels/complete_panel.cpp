/*
 * Runs one opening of the completion panel. OnEnable drops the old payout records, fills the skill
 * boxes and labels, and starts the automatic payout; ClaimAD adds a second payout once its video
 * is rewarded. Both run through payouts_, which calls back into PayCash to credit the save data.
 * ClosePanel settles what is left and hands back to the shell, and opened_ makes both buttons do
 * nothing once the panel has closed.
 */
#include "game/ui/panels/complete_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/ui/cash_reward_auto.h"
#include "game/ui/panels/skill_info_box_complete_ui.h"

namespace game {

namespace {

// The first flying cash leaves after 0.5 s here and after 0.2 s for the video, which the player
// has already waited through.
constexpr CashPayouts::Timing kAutomaticTiming{0.5f, 0.2f, 1};
constexpr CashPayouts::Timing kVideoTiming{0.2f, 0.2f, 1};

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

void SetLabel(const eng::Ref<eng::Text>& label, int amount) {
  if (eng::Text* t = label.Get()) t->SetText(std::to_string(amount));
}

}  // namespace

void CompletePanel::PayCash(int amount) {
  if (UserData* user = SceneUserData(world())) user->AddCash(amount);
}

std::vector<Skill*> CompletePanel::SkillOffers(const UserData& user) {
  std::vector<Skill*> offers;
  for (Skill* skill : user.allEndscreenUnlockableSkills) {
    if (!skill) continue;
    const bool owned = std::find(user.unlockedSkills.begin(), user.unlockedSkills.end(), skill) !=
                       user.unlockedSkills.end();
    if (owned) continue;
    offers.push_back(skill);
    // The list order decides who gets in: with A, B, C and D listed and B owned, the result is A
    // and C, and D is not looked at.
    if (offers.size() == kOffers) break;
  }
  return offers;
}

void CompletePanel::OnEnable() {
  opened_ = true;
  // Must come before Start adds the new record, or paidAmounts() would still list the last
  // opening.
  payouts_.Clear();
  ShowOffers();
  SetLabel(cashReward1, kCashReward);
  SetLabel(cashReward2, kCashReward);
  ShowVideoClaimed(false);
  payouts_.Start(*this, kCashReward, kAutomaticTiming, Flight(), effectSpawnPoint);
}

void CompletePanel::OnDisable() {
  // A panel hidden by any other way than its close still pays what it showed.
  payouts_.PayUnpaid(*this);
  opened_ = false;
}

void CompletePanel::ShowOffers() {
  const UserData* user = SceneUserData(world());
  // Missing save data counts as no offers, so the panel still opens with its noSkillUnlockable
  // side.
  const std::vector<Skill*> offers = user ? SkillOffers(*user) : std::vector<Skill*>{};
  const bool any = !offers.empty();
  if (any) {
    if (SkillInfoBoxCompleteUI* box = skillInfoBoxMoney.Get()) box->Play(offers[0]);
    // A single offer leaves the second box with null, on which Play hides it.
    if (SkillInfoBoxCompleteUI* box = skillInfoBoxAD.Get())
      box->Play(offers.size() > 1 ? offers[1] : nullptr);
  }
  Show(skillUnlockable, any);
  Show(noSkillUnlockable, !any);
}

void CompletePanel::ShowVideoClaimed(bool claimed) {
  Show(claimADBtn1, !claimed);
  Show(claimADBtn2, !claimed);
  Show(claimdoneBtn1, claimed);
  Show(claimdoneBtn2, claimed);
}

CashPayouts::Flight CompletePanel::Flight() {
  // The result points at this panel's own template and list, so it must not be used after the
  // panel is gone.
  return {&moneyEffect, eng::Ref<eng::Transform>(&transform()), moneyBox, &listcashReward};
}

void CompletePanel::ClaimAD() {
  if (!opened_) return;  // a closed panel offers nothing more
  // The video can outlast the panel, so the callback holds a Ref and gives up when it no longer
  // resolves.
  const eng::Ref<CompletePanel> self(this);
  ShowRewardedVideo(world(), kVideoPlacement, [self] {
    CompletePanel* panel = self.Get();
    if (!panel) return;
    panel->ShowVideoClaimed(true);
    panel->payouts_.Start(*panel, kVideoCashReward, kVideoTiming, panel->Flight(),
                          panel->effectSpawnPointAD);
  });
}

void CompletePanel::ClosePanel() {
  if (!opened_) return;
  // Cleared before the hand-back so that a second press cannot close twice.
  opened_ = false;
  payouts_.CloseRewardPanel(*this, listcashReward, [&world = world()] {
    if (SceneUIManager* shell = SceneUI(world)) shell->CloseComplete();
  });
}

}  // namespace game

SF_REGISTER(game::CompletePanel, "Game.CompletePanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::CompletePanel, eng::Component,
              eng::op("ClaimAD", &game::CompletePanel::ClaimAD),
              eng::op("ClosePanel", &game::CompletePanel::ClosePanel))
