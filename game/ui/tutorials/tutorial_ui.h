#pragma once
// One popup of a tutorial: it shows a message until its button is tapped, and may pause the game
// meanwhile. Tapped, it stores its key, calls back whoever chained it and lifts its pause. With its
// key stored it hides itself whenever it is shown; the hero's death hides it too, leaving its key
// unset, so that it shows again the next time.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class TutorialUI : public eng::Component {
  SF_TYPE(TutorialUI)

  std::string tutorialKey;
  std::function<void()> complete;  // set by a chaining tutorial
  bool pause = false;

  template <class V>
  void Fields(V& v) {
    v("tutorialKey", tutorialKey);
    v("pause", pause);
  }

  void OnEnable() override;
  void Update() override;
  // The popup's button.
  void SetComplete();

  bool Done() const;
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
};

}  // namespace game
