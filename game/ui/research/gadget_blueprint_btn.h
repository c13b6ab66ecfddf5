#pragma once
// The blueprint icon of the research screen: the gadget's picture, a lock over a gadget not yet
// crafted, and one pip per level, lit up to the gadget's level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"

namespace game {

class Gadget;

class GadgetBlueprintBtn : public eng::Component {
  SF_TYPE(GadgetBlueprintBtn)

  Gadget* gadgetData = nullptr;
  eng::Ref<eng::Image> icon;
  std::vector<eng::Ref<eng::Image>> levels;
  eng::Ref<eng::GameObject> locked;

  template <class V>
  void Fields(V& v) {
    v("gadgetData", gadgetData);
    v("icon", icon);
    v("levels", levels);
    v("locked", locked);
  }

  void LoadData();
  void OnEnable() override;
};

// Paints pips black, then the first `level` of them white.
void PaintLevelPips(const std::vector<eng::Ref<eng::Image>>& pips, int level);

}  // namespace game
