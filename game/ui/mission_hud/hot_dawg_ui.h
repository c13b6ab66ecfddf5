#pragma once
// One delivery icon: its image shows the done or the waiting sprite. Waiting from the start.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class HotDawgUI : public eng::Component {
  SF_TYPE(HotDawgUI)

  std::string active;    // sprite of a done drop-off
  std::string inActive;  // sprite of one still to do

  template <class V>
  void Fields(V& v) {
    v("active", active);
    v("inActive", inActive);
  }

  void Start() override { DeActive(); }
  void Active();
  void DeActive();
};

}  // namespace game
