/*
 * Draws a gadget's icon, lock and level pips from its asset, on enable and whenever a caller that
 * has changed gadgetData calls LoadData.
 */
#include "game/ui/research/gadget_blueprint_btn.h"

#include "game/foundation/assets/gadget.h"

namespace game {

void PaintLevelPips(const std::vector<eng::Ref<eng::Image>>& pips, int level) {
  int index = 0;
  for (const eng::Ref<eng::Image>& pip : pips) {
    if (eng::Image* image = pip.Get()) {
      image->SetColor(index < level ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1});
    }
    // Unset pips are counted too, so the others keep their place: at level 2 only places 0 and 1
    // turn white.
    ++index;
  }
}

void GadgetBlueprintBtn::LoadData() {
  if (!gadgetData) return;
  if (eng::Image* image = icon.Get()) image->SetSprite(gadgetData->gadgetIcon);
  if (eng::GameObject* lock = locked.Get()) lock->SetActive(gadgetData->level() <= 0);
  PaintLevelPips(levels, gadgetData->level());
}

void GadgetBlueprintBtn::OnEnable() {
  if (gadgetData) LoadData();
}

}  // namespace game

SF_REGISTER(game::GadgetBlueprintBtn, "Game.GadgetBlueprintBtn", SF_BASES(eng::Component));
