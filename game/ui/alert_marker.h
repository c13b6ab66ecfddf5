#pragma once
// UIManager: the player's alert marker on the HUD, shown and hidden by the scene.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/player/player/player_manager.h"

namespace game {

class UIManager : public eng::Component {
  SF_TYPE(UIManager)

  eng::Ref<PlayerManager> playerManager;
  eng::Ref<eng::Transform> alert;

  template <class V>
  void Fields(V& v) {
    v("playerManager", playerManager);
    v("alert", alert);
  }

  void SetAlert(bool isOn);
};

}  // namespace game
