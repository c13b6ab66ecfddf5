#pragma once
// Moves the bot toward the companion's chosen hover spot, closing a frame's share of the gap.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Follow : public eng::Component {
  SF_TYPE(Follow)

  void Update() override;
};

}  // namespace game
