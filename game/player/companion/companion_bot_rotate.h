#pragma once
// The bot's idle wobble: a small random turn about each of its own axes every frame.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class CompanionBotRotate : public eng::Component {
  SF_TYPE(CompanionBotRotate)

  static constexpr float kMaxDegrees = 2;

  void Update() override;
};

}  // namespace game
