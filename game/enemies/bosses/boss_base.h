#pragma once
// What the three bosses share: the name on their boss bar, the bar itself while they are near the
// camera (taken down when they die or go), and the wind-up announcement their clips make.
#include <string>

#include "game/enemies/enemy_base.h"

namespace game {

class BossBase : public EnemyBase {
  SF_TYPE(BossBase)

  std::string bossName;
  bool healthRegistered = false;  // the boss bar shows

  template <class V>
  void Fields(V& v) {
    EnemyBase::Fields(v);
    v("bossName", bossName);
  }

  void OnAwake() override;
  void OnDead() override;
  void Update() override;
  void OnDestroy() override;

  // Clip event: true as a strike starts to wind up, false to withdraw it.
  void SendAlertAttack(bool alert);
};

}  // namespace game
