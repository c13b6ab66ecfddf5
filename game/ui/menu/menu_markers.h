#pragma once
// Marks on the hero menu's objects that carry no behaviour of their own: the menu root, a badge,
// and a menu button with its badge and its selected and deselected colours.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"

namespace game {

class HeroUIManager : public eng::Component {
  SF_TYPE(HeroUIManager)
};

class NewIcon : public eng::Component {
  SF_TYPE(NewIcon)
};

class PropButton : public eng::Component {
  SF_TYPE(PropButton)

  eng::Ref<eng::GameObject> newIcon;
  eng::Color selectColor;
  eng::Color deselectColor;

  template <class V>
  void Fields(V& v) {
    v("newIcon", newIcon);
    v("selectColor", selectColor);
    v("deselectColor", deselectColor);
  }

  void OnSelected() {}
  void OnDeselected() {}
};

}  // namespace game
