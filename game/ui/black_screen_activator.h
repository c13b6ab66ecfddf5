#pragma once
// Plays the shell's black-panel fade each time its object is shown (a panel that opens over the
// city, covering the cut).
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class BlackScreenActivator : public eng::Component {
  SF_TYPE(BlackScreenActivator)

  static constexpr float kFadeSeconds = 0.6f;

  void OnEnable() override;
};

}  // namespace game
