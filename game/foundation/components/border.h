#pragma once
// On the world's border trigger: a player who leaves the city is dipped to black and put back on
// a spawn point in a following frame, outside the trigger handling.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Border : public eng::Component {
  SF_TYPE(Border)

  void OnTriggerEnter(eng::Collider& other) override;
  void RespawnPlayer();
};

}  // namespace game
