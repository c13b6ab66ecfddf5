#pragma once
// A gadget card: icon, name and level pips, the locked mark until the blueprint is owned and the
// done mark after, and the new badge of the gadget it shows.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/gadgets/menu_card.h"

namespace game {

class Gadget;
class GadgetUI;

class GadgetContentBox : public MenuCard {
  SF_TYPE(GadgetContentBox)

  eng::Ref<eng::Image> gadgetIcon;
  eng::Ref<eng::Text> gadgetName;
  eng::Ref<GadgetUI> gadgetUI;
  std::vector<eng::Ref<eng::Image>> levels;
  Gadget* gadgetData = nullptr;

  template <class V>
  void Fields(V& v) {
    MenuCard::Fields(v);
    v("gadgetIcon", gadgetIcon);
    v("gadgetName", gadgetName);
    v("levels", levels);
  }

  void Update() override;

 protected:
  void ShowItem(eng::Object* content) override;
  bool HasItem() const override { return gadgetData != nullptr; }
  void MarkSeen() override;
  void HideModel() override;

 private:
  void PaintLevels();
};

}  // namespace game
