#pragma once
// Shows the hero model the player chose ("SelectedHero") among the scene's models.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SkitterLoader : public eng::Component {
  SF_TYPE(SkitterLoader)

  std::vector<eng::Ref<eng::GameObject>> skinList;  // one per hero model

  template <class V>
  void Fields(V& v) {
    v("skinList", skinList);
  }

  void Start() override;
};

}  // namespace game
