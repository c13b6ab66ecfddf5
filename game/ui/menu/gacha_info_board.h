#pragma once
// The gacha's information board: what the pool can give, skins first. Its cells are made the
// first time it shows and kept.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace game {

class ItemBase;
class SkinItem;

class GachaInfoBoard : public eng::Component {
  SF_TYPE(GachaInfoBoard)

  eng::Ref<eng::Transform> skinBox;
  eng::Ref<eng::Transform> itemBox;
  eng::TemplateRef skinPrefab;
  eng::TemplateRef itemPrefab;
  std::vector<SkinItem*> skinItems;
  std::vector<ItemBase*> itemItems;

  template <class V>
  void Fields(V& v) {
    v("skinBox", skinBox);
    v("itemBox", itemBox);
    v("skinPrefab", skinPrefab);
    v("itemPrefab", itemPrefab);
    v("skinItems", skinItems);
    v("itemItems", itemItems);
  }

  void OnEnable() override;

 private:
  bool filled_ = false;
};

}  // namespace game
