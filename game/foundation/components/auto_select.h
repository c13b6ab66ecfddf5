#pragma once
// Switches on one of its items at random each time it is enabled; the others are left alone.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class AutoSelect : public eng::Component {
  SF_TYPE(AutoSelect)

  std::vector<eng::Ref<eng::GameObject>> items;

  template <class V>
  void Fields(V& v) {
    v("items", items);
  }

  void OnEnable() override;
};

}  // namespace game
