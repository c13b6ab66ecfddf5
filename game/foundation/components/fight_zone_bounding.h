#pragma once
// On a fight zone's solid volume: traffic that runs into it is taken out of the simulation, so
// no vehicle ever stays inside a fight.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class FightZoneBounding : public eng::Component {
  SF_TYPE(FightZoneBounding)

  void OnCollisionEnter(const eng::Collision& collision) override { Clear(collision); }
  void OnCollisionStay(const eng::Collision& collision) override { Clear(collision); }

 private:
  static void Clear(const eng::Collision& collision);
};

}  // namespace game
