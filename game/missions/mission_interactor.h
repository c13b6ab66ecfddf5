#pragma once
// On the hero: the cargo backpacks of all his models, shown while he carries a delivery.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class MissionInteractor : public eng::Component {
  SF_TYPE(MissionInteractor)

  std::vector<eng::Ref<eng::GameObject>> bananaBoxs;

  // Collects the backPack of every model of the hero's PlayerData.
  void Start() override;
  void CollectBanana();
  void DeliverBanana();

  // The interactor among the hero's children (or on the hero), or null.
  static MissionInteractor* Of(eng::Transform* hero);

 private:
  void ShowAll(bool on);
};

}  // namespace game
