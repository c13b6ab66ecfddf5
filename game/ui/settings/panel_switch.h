#pragma once
// Lets a button show or hide the panel this sits on: the graphics screen opened from its entry
// button, the confirmation popup dismissed, the screen closed again.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class PanelSwitch : public eng::Component {
  SF_TYPE(PanelSwitch)

  template <class V>
  void Fields(V&) {}

  void Show();
  void Hide();
};

}  // namespace game
