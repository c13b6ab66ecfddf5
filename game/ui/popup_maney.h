#pragma once
// The rewarded cash popup: 1000 cash for a watched video. While it shows it hides the hero
// preview behind it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class PopupManey : public eng::Component {
  SF_TYPE(PopupManey)

  static constexpr int kRewardCash = 1000;

  eng::Ref<eng::GameObject> modelPreview;

  template <class V>
  void Fields(V& v) {
    v("modelPreview", modelPreview);
  }

  void GetRewardMoney();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
