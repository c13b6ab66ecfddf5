#pragma once
// The panel a rated mission end opens: the mission's three star conditions with the earned rows
// lit, the EXP of the opening (a base plus each earned star's bonus) granted 2 s of real time
// after it opens, a rewarded video that grants twice that EXP more (as often as it is watched),
// and Next and Restart, which hand the panel back to the shell.
//
// Next or Restart before the 2 s grants the opening's EXP then, so a quick tap never loses it;
// the first of them answers the opening and later taps do nothing, so a double tap while the
// interstitial loads cannot skip a story mission.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/mission_finish_view.h"
#include "game/missions/mission_result.h"

namespace game {

class MissionFinishPanel : public eng::Component, public IMissionFinishPanel {
  SF_TYPE(MissionFinishPanel)

  static constexpr int kBaseExp = 150;
  static constexpr float kExpDelay = 2;  // real seconds
  static constexpr const char* kDoublePlacement = "RW_EXP_X3_MISSION";

  std::optional<MissionResult> missionResult;
  eng::Ref<eng::Text> condition_1;
  eng::Ref<eng::Text> condition_2;
  eng::Ref<eng::Text> condition_3;
  eng::Ref<eng::Text> exp_1;
  eng::Ref<eng::Text> exp_2;
  eng::Ref<eng::Text> exp_3;
  eng::Ref<eng::Image> star_1;
  eng::Ref<eng::Image> star_2;
  eng::Ref<eng::Image> star_3;
  std::string starON;
  std::string starOFF;
  eng::Ref<eng::Image> box_1;
  eng::Ref<eng::Image> box_2;
  eng::Ref<eng::Image> box_3;
  eng::Color winColor;
  eng::Color failColor;
  int baseExp = 0;  // this opening's EXP, before the booster

  template <class V>
  void Fields(V& v) {
    v("condition_1", condition_1);
    v("condition_2", condition_2);
    v("condition_3", condition_3);
    v("exp_1", exp_1);
    v("exp_2", exp_2);
    v("exp_3", exp_3);
    v("star_1", star_1);
    v("star_2", star_2);
    v("star_3", star_3);
    v("starON", starON);
    v("starOFF", starOFF);
    v("box_1", box_1);
    v("box_2", box_2);
    v("box_3", box_3);
    v("winColor", winColor);
    v("failColor", failColor);
  }

  void OnEnable() override;
  void OnDisable() override;

  void SetMissionResult(const MissionResult& result) override { missionResult = result; }
  bool ResultAsksForRating() const override {
    return missionResult.has_value() && missionResult->showRateUs;
  }
  bool ResultWasWon() const override { return missionResult.has_value() && missionResult->success; }

  // Buttons.
  void ClaimRW();
  void Next();
  void Restart();

  // The opening's EXP has not been granted yet.
  bool expPending() const { return expPending_; }
  // Next or Restart has answered this opening.
  bool answered() const { return !opened_; }

 private:
  void FillIn();
  eng::Routine RewardExp();
  // The opening's EXP with the booster, once.
  void GrantPendingExp();
  // The first answer of an opening; false for every later one.
  bool TakeAnswer();

  bool opened_ = false;
  bool expPending_ = false;
};

}  // namespace game
