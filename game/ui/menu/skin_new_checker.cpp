/*
 * Replaces the base badge test with one on the skin itself: still locked, with at least maxCard
 * cards. A skin found on the object's SkitterSkin is kept for later calls.
 */
#include "game/ui/menu/skin_new_checker.h"

#include "engine/core/game_object.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/assets/skitter_skin.h"

namespace game {

bool SkinNewChecker::CheckActive() {
  if (!skinData)
    if (const SkitterSkin* model = gameObject().GetComponent<SkitterSkin>())
      skinData = model->skinData;
  return skinData && !skinData->IsUnlocked() && skinData->currentCard() >= skinData->maxCard;
}

}  // namespace game

SF_REGISTER(game::SkinNewChecker, "Game.SkinNewChecker", SF_BASES(game::NewIconChecker));
