#pragma once
// The gadget list's bank: the tab's gadgets in list order. The focused card's gadget fills the
// detail box and its model turns to face the player; the model of the card that lost focus goes.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/gadgets/gadget_ui.h"
#include "game/ui/gadgets/menu_list_bank.h"

namespace game {

class GadgetTab;

class GadgetListBank : public MenuListBank {
  SF_TYPE(GadgetListBank)

  eng::Ref<GadgetTab> gadgetTab;
  std::vector<eng::Ref<GadgetUI>> gadgets;

  template <class V>
  void Fields(V& v) {
    v("gadgetTab", gadgetTab);
    v("gadgets", gadgets);
  }

  int GetListContentCount() override { return static_cast<int>(gadgets.size()); }
  eng::Object* GetListContent(int index) override { return ItemAt(gadgets, index); }

 protected:
  void Selected(MenuCard* previous, MenuCard* current) override;
};

}  // namespace game
