/*
 * Passes a rewarded video request on to the ad controller, or logs a warning and reports it as not
 * earned when there is none.
 */
#include "game/ui/rewarded_video.h"

#include "engine/core/log.h"
#include "game/liveops/iaa_controller.h"

namespace game {

void ShowRewardedVideo(const std::string& placement, std::function<void()> onEarned,
                       std::function<void()> onNotEarned) {
  if (IAAController* ads = IAAController::Instance()) {
    ads->ShowRewardAds(std::move(onEarned), placement, std::move(onNotEarned));
    return;
  }
  eng::Log::Warning("No ad controller: the rewarded video at " + placement + " is not shown");
  // Calling an empty std::function throws, hence the check.
  if (onNotEarned) onNotEarned();
}

}  // namespace game
