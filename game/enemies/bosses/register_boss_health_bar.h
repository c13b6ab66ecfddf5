#pragma once
// Gives a character that is no boss a boss bar while it is near the camera; its own overhead bar
// (the first canvas below it) is hidden for good when it starts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/health.h"

namespace game {

class RegisterBossHealthBar : public eng::Component {
  SF_TYPE(RegisterBossHealthBar)

  eng::Ref<Health> health;
  std::string bossName;
  eng::Ref<Damageble> actor;
  eng::Ref<eng::GameObject> unitHealthCanvas;
  bool healthRegistered = false;

  template <class V>
  void Fields(V& v) {
    v("health", health);
    v("bossName", bossName);
    v("actor", actor);
  }

  void Start() override;
  void Update() override;
  // A character removed while its bar shows takes the bar with it.
  void OnDestroy() override;
};

}  // namespace game
