#pragma once
// The player's fixed settings and its hero models, one per skin; exactly one model is shown once
// InitModel has run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/foundation/components/hero_phone.h"
#include "game/player/player/player_model.h"

namespace game {

class PlayerData : public eng::Component, public IHeroPhone {
  SF_TYPE(PlayerData)

  std::string playerName;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  eng::LayerMask climbableLayer;
  eng::Ref<eng::Transform> orientation;  // the main camera; movement is relative to it
  std::vector<eng::Ref<PlayerModel>> models;
  int defaultModelIndex = 0;
  int selectedModelIndex = 0;
  eng::Ref<PlayerModel> selectedModel;
  eng::Ref<eng::GameObject> wingGear;  // rides the shown model's chest bone

  template <class V>
  void Fields(V& v) {
    v("playerName", playerName);
    v("playerHeight", playerHeight);
    v("groundLayer", groundLayer);
    v("climbableLayer", climbableLayer);
    v("models", models);
    v("defaultModelIndex", defaultModelIndex);
    v("wingGear", wingGear);
  }

  void Awake() override;

  // The stored hero when its skin is unlocked, else model 0. Null without models.
  PlayerModel* InitModel();
  PlayerModel* NextModel();
  // An index outside the list shows model 0.
  PlayerModel* SelectModel(int index);

  int modelCount() const { return static_cast<int>(models.size()); }
  eng::GameObject* SelectedPhone() const override;

 private:
  PlayerModel* Show(int index);
  void CarryWingGear(PlayerModel& model);
};

}  // namespace game
