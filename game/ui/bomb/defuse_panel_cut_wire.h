#pragma once
// Cut the wires in the shown order: the instructions show, position by position, the colours of
// the wires in a shuffled order. The order is judged once every wire is cut: all in order wins
// at once, any difference explodes. A wire cut twice counts once.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "game/ui/bomb/bomb_wire.h"
#include "game/ui/bomb/defuse_panel.h"

namespace game {

class DefusePanelCutWire : public DefusePanel {
  SF_TYPE(DefusePanelCutWire)

  std::vector<eng::Ref<eng::Image>> instructions;  // one per position
  std::vector<eng::Ref<BombWire>> wires;
  std::vector<int> cutOrder;      // the wires cut so far
  std::vector<int> cutOrderTrue;  // the order to cut them in

  template <class V>
  void Fields(V& v) {
    DefusePanel::Fields(v);
    v("instructions", instructions);
    v("wires", wires);
  }

  // The wire buttons, by wire position.
  void CutWire(int index);
  // Wire 0 red, 1 green, 2 blue, 3 magenta; any other white.
  static eng::Color GetColor(int no);

 protected:
  void SetUp() override;
};

}  // namespace game
