#pragma once
// The in-game UI shell, as far as the save data and the reward items reach it: the energy widget,
// the run-out panel, the cell pop-up and the skill preview panel.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class AddCellEffect;

class SceneUIManager : public eng::Component {
  SF_TYPE(SceneUIManager)

  eng::Ref<eng::GameObject> energyUI;
  eng::Ref<eng::GameObject> energyRunoutPanel;
  eng::Ref<AddCellEffect> addCellEffect;
  eng::Ref<eng::GameObject> skillPreviewPanel;

  template <class V>
  void Fields(V& v) {
    v("energyUI", energyUI);
    v("energyRunoutPanel", energyRunoutPanel);
    v("addCellEffect", addCellEffect);
    v("skillPreviewPanel", skillPreviewPanel);
  }
};

}  // namespace game
