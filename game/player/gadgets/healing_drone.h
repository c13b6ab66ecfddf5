#pragma once
// A drone that heals the hero at intervals, drawn as a beam from its gun tip to the hero's chest.
// Healing starts a short while after the release; the beam shows from then on.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/player/gadgets/drone.h"

namespace game {

class HealingLine;

class HealingDrone : public Drone {
  SF_TYPE(HealingDrone)

  static constexpr float kSpawnDelay = 0.8f;
  static constexpr float kLookSeconds = 0.2f;

  float spawnDelay = 0;  // left before healing starts
  int healAmount = 10;
  float healInterval = 1;
  eng::Ref<eng::Transform> healGunTip;
  float timer = 0;  // since the last heal
  eng::Ref<HealingLine> healLine;
  eng::Ref<eng::Transform> playerChest;

  template <class V>
  void Fields(V& v) {
    v("healAmount", healAmount);
    v("healInterval", healInterval);
    v("healGunTip", healGunTip);
    v("healLine", healLine);
  }

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Heal();
  void ShowBeam(bool visible);
};

}  // namespace game
