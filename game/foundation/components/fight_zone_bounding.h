#pragma once
// On a fight zone's volume: traffic that runs into it is taken out of the simulation, so no
// vehicle ever stays inside a fight. The game scene makes the volume a trigger on the "Ignore
// Raycast" layer, so that it is no floor, wall or ray target for anyone in the fight; a solid
// volume on a layer that only traffic meets works the same way.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {
class GameObject;
}

namespace game {

class FightZoneBounding : public eng::Component {
  SF_TYPE(FightZoneBounding)

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

 private:
  static void Clear(eng::GameObject* touching);
};

}  // namespace game
