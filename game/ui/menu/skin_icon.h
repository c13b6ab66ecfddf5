#pragma once
// One skin in the skins page's row: its avatar on its rarity's background, a lock while it is
// not owned, the card count, a mark on the worn skin and a border on the selected one.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class Skin;
class SkinTab;

class SkinIcon : public eng::Component {
  SF_TYPE(SkinIcon)

  eng::Ref<eng::Image> avatar;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::GameObject> lockPanel;
  eng::Ref<eng::GameObject> usingIcon;
  eng::Ref<eng::GameObject> selectedBorder;
  eng::Ref<eng::Text> cardCount;  // its parent is the card display
  eng::Ref<SkinTab> skinTab;
  Skin* skinData = nullptr;
  std::vector<std::string> rarityBgs;
  bool equiped = false;

  template <class V>
  void Fields(V& v) {
    v("avatar", avatar);
    v("bg", bg);
    v("lockPanel", lockPanel);
    v("usingIcon", usingIcon);
    v("selectedBorder", selectedBorder);
    v("cardCount", cardCount);
    v("skinData", skinData);
    v("rarityBgs", rarityBgs);
  }

  void CheckEquip();
  void OnClick();
  void OnSelected();
  void OnDeselected();

  void Start() override;
  void OnEnable() override;
};

}  // namespace game
