#pragma once
// The mission failure panel. Its buttons hand the answer to the shell: retry after a rewarded
// video (CloseFailed(true)) or carry on after an interstitial (CloseFailed(false)); the shell owns
// the pause, the input lock and the answer guard.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"

namespace game {

class FailPanel : public eng::Component {
  SF_TYPE(FailPanel)

  eng::Ref<eng::Image> missionIcon;

  template <class V>
  void Fields(V& v) {
    v("missionIcon", missionIcon);
  }

  // Buttons.
  void Retry();
  void Continue();
};

}  // namespace game
