#pragma once
// The bomb: a bomb stands at the mission's place with a clock of timeLimit. The mission is active
// and reported from its start, announces itself and hands the bomb to the defuse-bomb widget,
// whose minigames (opened within 2 m of the bomb) report the verdict back here. The clock counts
// real time while a panel has the game paused. Once a minigame has been opened the time limit
// no longer fails the mission: the minigame's own clock explodes the bomb instead. Stars are
// drawn at random.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/missions/mission.h"

namespace game {

class DefuseBombMission : public Mission {
  SF_TYPE(DefuseBombMission)

  static constexpr const char* kNotice = "DEFUSE THE BOMB!!!";
  static constexpr float kClockFrom = 5;         // seconds into the mission
  static constexpr float kWarningShare = 0.7f;   // of timeLimit: the warning shows anywhere
  static constexpr float kWarningDistance = 30;  // metres, flat: the warning shows near it
  static constexpr float kSuccessDelay = 1;      // game seconds after the widget's success

  float timeLimit = 60;
  float elapsedTime = 0;
  bool defusePanelOpened = false;
  eng::Ref<eng::GameObject> indicatorEffect;  // the bomb's warning effect
  std::string icon;                           // the notice's icon

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("timeLimit", timeLimit, eng::FieldFlag::NonNegative);
    v("indicatorEffect", indicatorEffect);
    v("icon", icon);
  }

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  // Takes the widget (and any minigame open in it) away again.
  void KillMission() override;

  // The widget opened a minigame.
  void DefusePanelOpened();
  // The widget's verdicts. A success ends the mission a second later; a second verdict, or one
  // after the end, changes nothing.
  void OnDefuseSuccess();
  void OnDefuseFailed();

  // Seconds left on the bomb, never below 0.
  float TimeLeft() const;
  // From the hero to the bomb with the height left out; kNoPlayer while there is no hero.
  float FlatPlayerDistance() const;

 private:
  eng::Routine FinishDelay();
  void HideWidget();
  bool verdict_ = false;
};

}  // namespace game
