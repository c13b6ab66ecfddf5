#pragma once
// A step tutorial: it walks the player through a list of buttons. Each step lifts its button
// above the dark overlays (its own canvas, drawn at a high sorting order, and a raycaster so it
// alone takes taps there), the overlays' hand moves onto it, and tapping it goes on to the next
// step. The game is paused while the steps show. Finished or skipped, the tutorial stores its key,
// reports itself to analytics and removes its object; with its key stored it never opens again.
//
// A step whose button is not known yet (an entry left empty for a derived tutorial to fill)
// waits: nothing is paused or lifted until the entry is filled and the step opened again.
// Opening a step that is already open changes nothing, so its button never gets a second canvas
// or a second listener.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"

namespace game {

class Tutorial : public eng::Component {
  SF_TYPE(Tutorial)

  static constexpr int kLiftedSortingOrder = 888;
  static constexpr const char* kCompleteEventPrefix = "TutorialComplete_";

  std::string tutKey;
  std::vector<eng::Ref<eng::GameObject>> blackPanels;  // each with a TutorialBlackPanel
  std::vector<eng::Ref<eng::Button>> steps;
  bool pauseStart = true;
  bool pauseEnd = true;

  template <class V>
  void Fields(V& v) {
    v("tutKey", tutKey);
    v("blackPanels", blackPanels);
    v("steps", steps);
    v("pauseStart", pauseStart);
    v("pauseEnd", pauseEnd);
  }

  int step = 0;
  eng::Ref<eng::Canvas> currentCanvas;
  eng::Ref<eng::CanvasRaycaster> currentRaycaster;

  void Awake() final;
  void OnEnable() final;
  void Update() final;
  void OnDisable() final;

  void OpenStep();
  // The lifted button's click listener: lets the button down and goes on.
  void CompleteStep();
  void CompleteTutorial();
  // Takes the added canvas and raycaster off the lifted button, and its listener.
  void CleanUp();

  bool Done() const;
  // Stores the key as done and removes the object, without any other ending.
  void StoreAndRemove();
  // Removed when it woke, or finished: it opens nothing more.
  bool removed() const { return removed_; }
  eng::Button* StepButton(int index) const;

 protected:
  virtual void OnAwake() {}
  virtual void OnUpdate() {}
  // The whole per-frame work: the lifted canvas's sorting kept on, then OnUpdate.
  virtual void FrameStep();
  void RemoveObject();

 private:
  eng::Ref<eng::Button> lifted_;  // the button holding the added canvas and the listener
  eng::EventToken listener_ = 0;
  int liftedStep_ = -1;
  bool removed_ = false;
};

}  // namespace game
