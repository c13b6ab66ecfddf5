/*
 * Does the follow-up of a menu purchase: the pending rate request, the saved tutorial flag and the
 * tracking event. It checks nothing itself, so call it only once the purchase has succeeded.
 */
#include "game/ui/gadgets/menu_purchase.h"

#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/tracker_manager.h"

namespace game {

void AfterMenuPurchase(eng::World& world, const std::string& itemName) {
  if (SceneUIManager* shell = SceneUI(world)) shell->SetShowRatePending(true);
  eng::Prefs::SetInt(world, kBuyTutorialKey, 1);
  TrackerManager::SendHeroMenuUnlock(world, itemName);
}

}  // namespace game
