/*
 * Answers from the world's current state on every call and stores nothing; a missing scene
 * registry or missing save data counts as not owning no-ads.
 */
#include "game/ui/ads/constants.h"

#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "platform/services/reachability.h"
#include "sdk/core/runner/local_services.h"

namespace game {

bool Constants::NoAds(const eng::World& world) {
  const SceneReferences* refs = SceneReferences::instance(world);
  const UserData* user = refs ? refs->userData.Get() : nullptr;
  return user && user->noAds;
}

bool Constants::CheckInternet(eng::World& world) {
  return quarlo::LocalServices(world).reachability().reachable();
}

}  // namespace game
