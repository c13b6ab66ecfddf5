/*
 * Hands ad requests and their callbacks to the world's ad controller, or answers them on the spot
 * when there is none.
 */
#include "game/foundation/shell/panel_ads.h"

#include "engine/core/log.h"
#include "game/liveops/iaa_controller.h"

namespace game {

void ShowInterstitial(eng::World& world, const std::string& placement, std::function<void()> then) {
  if (IAAController* ads = IAAController::Instance(world)) {
    ads->ShowInterstitialAds(std::move(then), placement, false);
    return;
  }
  // An empty continuation is accepted, so it is tested first: calling an empty std::function
  // throws.
  if (then) then();
}

void ShowRewardedVideo(eng::World& world, const std::string& placement,
                       std::function<void()> onEarned, std::function<void()> onNotEarned) {
  if (IAAController* ads = IAAController::Instance(world)) {
    ads->ShowRewardAds(std::move(onEarned), placement, std::move(onNotEarned));
    return;
  }
  eng::Log::Warning("No ad controller: the rewarded video at " + placement + " is not shown");
  if (onNotEarned) onNotEarned();
}

}  // namespace game
