/*
 * Works the badge out from the gadget's present state on each check; no gadget means no badge.
 */
#include "game/ui/gadgets/gadget_new_checker.h"

#include "game/foundation/assets/gadget.h"

namespace game {

bool GadgetNewChecker::CheckActive() {
  const Gadget* gadget = gadgetData;
  if (!gadget) return false;
  if (gadget->HasBlueprint() && gadget->isNew) return true;
  // The timer counts only while researching is set, so an idle gadget at 0 stays unlit.
  return gadget->researching && gadget->currentResearchTimer() <= 0;
}

}  // namespace game

SF_REGISTER(game::GadgetNewChecker, "Game.GadgetNewChecker", SF_BASES(game::NewIconChecker));
