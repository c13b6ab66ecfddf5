#pragma once
// One gadget of the gadget list: its data and the model the menu shows while its card is in
// focus.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class Gadget;

class GadgetUI : public eng::Component {
  SF_TYPE(GadgetUI)

  Gadget* gadgetData = nullptr;
  eng::Ref<eng::GameObject> gadgetModel;

  template <class V>
  void Fields(V& v) {
    v("gadgetData", gadgetData);
    v("gadgetModel", gadgetModel);
  }

  void ShowModel(bool on);
};

}  // namespace game
