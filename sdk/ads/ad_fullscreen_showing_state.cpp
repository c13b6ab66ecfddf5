#include "sdk/ads/ad_fullscreen_showing_state.h"

#include "sdk/ads/ad_callback.h"
#include "sdk/ads/kept_objects.h"
#include "sdk/core/ads/ad_static.h"

SF_REGISTER(quarlo::advertisement::max::AdFullscreenShowingState,
            "Quarlo.Advertisement.Max.AdFullscreenShowingState", SF_BASES(),
            SF_INTERFACES(quarlo::IAdFullScreenShowingState));

namespace quarlo::advertisement::max {

AdFullscreenShowingState& AdFullscreenShowingState::Create() {
  AdFullscreenShowingState& state = KeepForTheRun<AdFullscreenShowingState>();
  AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [&state](EAdFormat, const AdInfo&) {
    AdStatic::SetFullscreenAdsShowing(true);
    state.isShowing_ = true;
  });
  AdCallback::RegisterOnAdHiddenEvent(AdCallback::ANY_ID, [&state](EAdFormat, const AdInfo&) {
    AdStatic::SetFullscreenAdsShowing(false);
    state.isShowing_ = false;
  });
  return state;
}

}  // namespace quarlo::advertisement::max
