#pragma once
// The first launch's hand-over to free play: the hero has come in with the intro leap, and 2.5 s
// of game time later the first launch is marked done, so the next start skips the leap and
// switches the missions on. Quitting before then leaves the mark unset and the intro plays again.
// It sits beside the player spawner, whose first frame creates the hero.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class IntroHandOver : public eng::Component {
  SF_TYPE(IntroHandOver)

  static constexpr float kDelaySeconds = 2.5f;

  void Start() override;
  // Marks the first launch done (written without an explicit save: the next save point takes it).
  void ShowSwingTutorial();
};

}  // namespace game
