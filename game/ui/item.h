#pragma once
// A reward cell: one reward's icon on its rarity's background, with the amount when there is more
// than one (or always, when asked), a selection border, and click listeners that are handed the
// cell. Every reward screen builds its cells from this.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ItemBase;

class Item : public eng::Component {
  SF_TYPE(Item)

  ItemBase* itemData = nullptr;
  eng::Ref<eng::Image> itemIcon;
  eng::Ref<eng::Text> itemCount;
  eng::Ref<eng::Image> itemBg;
  eng::Ref<eng::Image> selectedBorder;
  bool alwaysShowCount = false;
  std::vector<std::string> rarityBGs;
  eng::Event<Item&> onClick;

  template <class V>
  void Fields(V& v) {
    v("itemData", itemData);
    v("itemIcon", itemIcon);
    v("itemCount", itemCount);
    v("itemBg", itemBg);
    v("selectedBorder", selectedBorder);
    v("alwaysShowCount", alwaysShowCount);
    v("rarityBGs", rarityBGs);
  }

  void LoadData();
  void OnClick();
  void OnSelect(bool isSelected);

  void Start() override;
};

}  // namespace game
