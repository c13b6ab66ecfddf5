#pragma once
// An enemy's spawn data: the shared character stats, plus the layers the enemy searches for
// targets and the kind tag the achievements count it by. Its template must make an EnemyBase.
#include <string>

#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/player/damageble_so.h"

namespace game {

class EnemyBaseSO : public DamagebleSO {
  SF_TYPE(EnemyBaseSO)

  eng::LayerMask targetDetectionLayer;
  std::string enemyTag;

  template <class V>
  void Fields(V& v) {
    DamagebleSO::Fields(v);
    v("targetDetectionLayer", targetDetectionLayer);
    v("enemyTag", enemyTag);
  }

 protected:
  bool Fill(Damageble& character) override;
};

}  // namespace game
