#pragma once
// A developer panel: shows the reward item at the typed index of its list, or grants it.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace game {

class ItemBase;

class ItemTestPanel : public eng::Component {
  SF_TYPE(ItemTestPanel)

  std::vector<ItemBase*> items;
  eng::Ref<eng::InputField> indexInput;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> itemName;
  eng::Ref<eng::Text> itemDescription;

  template <class V>
  void Fields(V& v) {
    v("items", items);
    v("indexInput", indexInput);
    v("icon", icon);
    v("itemName", itemName);
    v("itemDescription", itemDescription);
  }

  void Load();
  void Use();

  // The item a typed index names: none for an empty text, one that is not a whole decimal
  // number, or one outside the list.
  ItemBase* ItemAt(std::string_view typed) const;

 private:
  ItemBase* Typed() const;
};

}  // namespace game
