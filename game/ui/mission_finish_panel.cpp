/*
 * Shows a finished mission's three conditions, adds up the experience they earned and pays it once
 * per opening. Payment comes from the delayed routine, a button or the closing of the panel,
 * whichever is first, with expPending_ barring a second one. Next and Restart each go through
 * TakeAnswer, then hand over to the mission manager and close the panel through the shell.
 */
#include "game/ui/mission_finish_panel.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"

namespace game {

namespace {

constexpr eng::Color kMissedText{1, 0, 0, 1};
constexpr eng::Color kEarnedText{1, 1, 1, 1};

UserData* Save(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->userData.Get() : nullptr;
}

SceneUIManager* Shell(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->sceneUIManager.Get() : nullptr;
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text, const eng::Color& color) {
  if (eng::Text* t = label.Get()) {
    t->SetText(text);
    t->SetColor(color);
  }
}

void SetRow(const eng::Ref<eng::Image>& star, const std::string& sprite,
            const eng::Ref<eng::Image>& box, const eng::Color& boxColor) {
  if (eng::Image* s = star.Get()) s->SetSprite(sprite);
  if (eng::Image* b = box.Get()) b->SetColor(boxColor);
}

}  // namespace

void MissionFinishPanel::OnEnable() {
  // Comes before the payment is armed, because it sets the baseExp that will be paid.
  FillIn();
  opened_ = true;
  expPending_ = true;
  StartRoutine(RewardExp());
}

void MissionFinishPanel::OnDisable() {
  // A panel closed by any other way than its buttons still pays what the opening earned.
  GrantPendingExp();
  opened_ = false;
}

void MissionFinishPanel::FillIn() {
  // Starting afresh keeps the last opening's bonuses out of the sum. It precedes the check below,
  // so an opening without a result still pays kBaseExp.
  baseExp = kBaseExp;
  if (!missionResult) {
    eng::Log::Error("MissionFinishPanel on \"" + gameObject().name() +
                    "\" opened without a mission result");
    return;
  }
  const MissionCondition& c = missionResult->conditions;
  // These arrays run in parallel: index k stands for condition k + 1 in each of them.
  const std::array<const std::string*, 3> texts{&c.condition_1, &c.condition_2, &c.condition_3};
  const std::array<int, 3> bonuses{c.exp_1, c.exp_2, c.exp_3};
  const std::array<const eng::Ref<eng::Text>*, 3> conditionLabels{&condition_1, &condition_2,
                                                                  &condition_3};
  const std::array<const eng::Ref<eng::Text>*, 3> expLabels{&exp_1, &exp_2, &exp_3};
  const std::array<const eng::Ref<eng::Image>*, 3> stars{&star_1, &star_2, &star_3};
  const std::array<const eng::Ref<eng::Image>*, 3> boxes{&box_1, &box_2, &box_3};
  for (std::size_t k = 0; k < 3; ++k) {
    // Rows are earned by count from the first. With 2 stars, rows 0 and 1 are earned and row 2 is
    // missed, so baseExp becomes kBaseExp + exp_1 + exp_2.
    const bool earned = missionResult->stars > static_cast<int>(k);
    SetText(*conditionLabels[k], *texts[k], earned ? kEarnedText : kMissedText);
    if (eng::Text* label = expLabels[k]->Get()) label->SetText(std::to_string(bonuses[k]));
    SetRow(*stars[k], earned ? starON : starOFF, *boxes[k], earned ? winColor : failColor);
    if (earned) baseExp = SaturatingAdd(baseExp, bonuses[k]);
  }
}

eng::Routine MissionFinishPanel::RewardExp() {
  // Real time, so the payment still comes while the game is paused.
  co_await eng::RealSeconds{kExpDelay};
  GrantPendingExp();
}

void MissionFinishPanel::GrantPendingExp() {
  if (!expPending_) return;
  // Cleared before paying, so a call that comes back here during AddExp pays nothing more. Without
  // a save the payment is dropped, not kept for later.
  expPending_ = false;
  if (UserData* save = Save(world())) save->AddExp(baseExp, true, true);
}

void MissionFinishPanel::ClaimRW() {
  // Twice the shown sum: 150 gives 300.
  const int amount = SaturatingAdd(baseExp, baseExp);
  // The callback holds the amount and the world instead of this panel, so it does not depend on
  // the panel still being there when it runs. The save is looked up at that time.
  ShowRewardedVideo(world(), kDoublePlacement, [amount, &world = world()] {
    if (UserData* save = Save(world)) save->AddExp(amount, true, false);
  });
}

// The first button pressed wins: a second press, or Restart after Next, gets false and does
// nothing. The pending experience is paid here, ahead of any change of mission.
bool MissionFinishPanel::TakeAnswer() {
  if (!opened_) return false;
  opened_ = false;
  GrantPendingExp();
  return true;
}

void MissionFinishPanel::Next() {
  if (!TakeAnswer()) return;
  MissionManager* scheduler = missionResult ? missionResult->manager.Get() : nullptr;
  if (scheduler) {
    // Other categories leave the main sequence where it stands. The index moves before the spawn
    // is requested.
    if (missionResult->category == MissionCategory::Main) ++scheduler->missionIndex;
    scheduler->SpawnMission(MissionManager::kNextMissionDelay);
  }
  // Closing comes last. If it disables the panel, OnDisable finds the experience already paid.
  if (SceneUIManager* shell = Shell(world())) shell->CloseComplete();
}

// Leaves missionIndex alone and keeps the experience just earned.
void MissionFinishPanel::Restart() {
  if (!TakeAnswer()) return;
  // Without a result or a manager nothing respawns, but the panel still closes.
  if (MissionManager* scheduler = missionResult ? missionResult->manager.Get() : nullptr)
    scheduler->RespawnMission();
  if (SceneUIManager* shell = Shell(world())) shell->CloseComplete();
}

}  // namespace game

SF_REGISTER(game::MissionFinishPanel, "Game.MissionFinishPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::MissionFinishPanel, eng::Component,
              eng::op("ClaimRW", &game::MissionFinishPanel::ClaimRW),
              eng::op("Next", &game::MissionFinishPanel::Next),
              eng::op("Restart", &game::MissionFinishPanel::Restart))
