#pragma once
// A developer button's target: forgets one preference key, so the game reads its default again.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class ClearPlayerPref : public eng::Component {
  SF_TYPE(ClearPlayerPref)

  std::string playerPref;

  template <class V>
  void Fields(V& v) {
    v("playerPref", playerPref);
  }

  // Deletes the key (nothing is saved until the store next is). The engine's own "sf." keys are
  // kept, with a warning: the device id must survive a developer's reset.
  void Clear();
};

}  // namespace game
