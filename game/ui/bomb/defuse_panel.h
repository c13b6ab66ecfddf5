#pragma once
// The base of the four defuse minigames. Each showing of a panel is a fresh attempt: the panel
// sets itself up, shows the bomb's time left as "m:s" every frame, and ends the attempt once,
// either by exploding (1 s of explosion, then the widget hears of the failure) or by succeeding
// (1 s later the widget hears of the success). The bomb's time running out explodes the panel.
// Once the attempt has ended, nothing the player does changes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class DefuseBombMission;
class DefuseBombUI;

class DefusePanel : public eng::Component {
  SF_TYPE(DefusePanel)

  static constexpr float kEndSeconds = 1;  // game time, for the explosion and the success

  eng::Ref<DefuseBombUI> defuseBombUI;
  eng::Ref<eng::Text> timeLeft;
  eng::Ref<eng::GameObject> boomFx;
  eng::Ref<DefuseBombMission> mission;  // set by the widget as it shows the panel
  bool ended = false;

  template <class V>
  void Fields(V& v) {
    v("defuseBombUI", defuseBombUI);
    v("timeLeft", timeLeft);
    v("boomFx", boomFx);
  }

  void OnEnable() override;
  // The bomb's clock; the panels that move things extend it.
  void Update() override;

  // Ends the attempt with the explosion, or with the success; nothing once it has ended.
  void Explode();
  void Succeed();

  // The bomb's whole seconds left as minutes and seconds without leading zeros: 65 s is "1:5".
  static std::string ClockText(float secondsLeft);

 protected:
  // The panel's own start of an attempt.
  virtual void SetUp() {}
  // Hides the panel and tells the widget; the panel's routines stop at their next wait.
  void ReportSuccess();
  void ReportFailure();

 private:
  // Shows the bomb's seconds left when they change; returns them (0 without a bomb).
  float ShowTimeLeft();
  eng::Routine ExplodeRoutine();
  eng::Routine SuccessRoutine();
  int shownSeconds_ = -1;
};

}  // namespace game
