#pragma once
// The gadget page of the hero menu: the gadget list, the detail box of the focused gadget, and
// the research screen and equip wheel the box opens.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/gadgets/gadget_info_box.h"
#include "game/ui/menu/hero_prop_tab.h"
#include "game/ui/research/gadget_research_panel.h"
#include "game/ui/wheels/gadget_wheel_manager.h"

namespace game {

class GadgetUI;

class GadgetTab : public HeroPropTab {
  SF_TYPE(GadgetTab)

  eng::Ref<GadgetInfoBox> gadgetInfoBox;
  eng::Ref<GadgetWheelManager> wheel;
  eng::Ref<GadgetResearchPanel> researchPanel;

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("gadgetInfoBox", gadgetInfoBox);
    v("wheel", wheel);
    v("researchPanel", researchPanel);
  }

  void SelectGadget(GadgetUI* gadgetUI);
  void OpenWheel(Gadget* gadget);
  void OpenReseach();
};

}  // namespace game
