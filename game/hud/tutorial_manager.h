#pragma once
// The scene's tutorial holder. It owns the guided swing of the first launch: right after the
// intro the world all but stops while the companion says to hold the swing button, then to let
// go; when the lesson is over the mission scheduler is switched on. It also switches on the
// gadget tutorial from level 3 and the skill tutorial from level 6, and holds the hints the moves
// and missions switch on (gliding, skating on water, the first level's progress).
//
// Its object sits outside the HUD: the panels that hide the HUD must not cut the lesson short,
// which would leave the world in slow motion and the missions off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/tutorial_hints.h"

namespace game {

class StateMachineController;
class Swing;

class TutorialManager : public eng::Component, public ITutorialHints {
  SF_TYPE(TutorialManager)

  static constexpr float kSlowScale = 0.03f;
  static constexpr float kSwingWait = 30;     // real seconds before the lesson moves on alone
  static constexpr float kHoldLesson = 1.5f;  // real seconds of holding that earn the release hint
  static constexpr float kReleaseWait = 20;   // real seconds before the swing is let go for him
  static constexpr float kMissionsDelay = 2;  // game seconds after the lesson
  static constexpr int kGadgetTutLevel = 2;   // the gadget tutorial comes above this level
  static constexpr int kSkillTutLevel = 5;    // the skill tutorial comes above this level
  static constexpr float kSaySize = 0.8f;
  static constexpr const char* kHoldText = "HOLD THE BUTTON TO SWING!!!";
  static constexpr const char* kReleaseText = "RELEASE THE BUTTON!!!";

  eng::Ref<eng::GameObject> swingTutorial;
  eng::Ref<eng::GameObject> releaseTutorial;
  eng::Ref<eng::GameObject> glideTutorial;
  eng::Ref<eng::GameObject> waterSlideTutorial;
  eng::Ref<eng::GameObject> progressTut;
  eng::Ref<eng::GameObject> gadgetTut;
  eng::Ref<eng::GameObject> skillTut;

  template <class V>
  void Fields(V& v) {
    v("swingTutorial", swingTutorial);
    v("releaseTutorial", releaseTutorial);
    v("glideTutorial", glideTutorial);
    v("waterSlideTutorial", waterSlideTutorial);
    v("progressTut", progressTut);
    v("gadgetTut", gadgetTut);
    v("skillTut", skillTut);
  }

  eng::GameObject* GlideHint() override { return glideTutorial.Get(); }
  eng::GameObject* WaterSlideHint() override { return waterSlideTutorial.Get(); }
  eng::GameObject* ProgressHint() override { return progressTut.Get(); }

  void Update() override;

  void ShowSwingTutorial();
  void CloseSwingTutorial();
  void ShowReleaseTutorial();
  void CloseReleaseTutorial();

  bool guidedSwingRunning() const { return running_; }

 private:
  eng::Routine GuidedSwing();
  bool InSwing() const;
  void SetExpectedScale(float scale);

  eng::Ref<StateMachineController> machine_;
  std::vector<eng::Ref<Swing>> swingStates_;
  float time_ = 0;   // real seconds waited in the current phase
  float timer_ = 0;  // real seconds the swing button has been held
  bool running_ = false;
};

}  // namespace game
