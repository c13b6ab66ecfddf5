#pragma once
// Fades its element in each time it is shown, and out before hiding it when closed. An element
// without a canvas group gets one for the fade, taken off again when the fade ends.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace game {

class UIFadeUp : public eng::Component {
  SF_TYPE(UIFadeUp)

  float time = 1;
  bool ignoreTimescale = false;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("ignoreTimescale", ignoreTimescale);
  }

  // Fades out, then hides the element.
  void Close();

  void OnEnable() override;

 private:
  void Fade(float from, float to, bool hideAtEnd);
  void EndFade(bool hideAtEnd);

  eng::Tween fade_;
  eng::Ref<eng::CanvasGroup> added_;  // the group this effect put on, if any
};

}  // namespace game
