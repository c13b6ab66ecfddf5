/*
 * Tracks ad visibility by listening to the dispatcher's displayed and hidden reports for every
 * unit. Both handlers write the shared ad state first and this object's own flag second, so the
 * two change together.
 */
#include "sdk/ads/ad_fullscreen_showing_state.h"

#include "sdk/ads/ad_callback.h"
#include "sdk/ads/kept_objects.h"
#include "sdk/core/ads/ad_static.h"

SF_REGISTER(quarlo::advertisement::max::AdFullscreenShowingState,
            "Quarlo.Advertisement.Max.AdFullscreenShowingState", SF_BASES(),
            SF_INTERFACES(quarlo::IAdFullScreenShowingState));

namespace quarlo::advertisement::max {

AdFullscreenShowingState& AdFullscreenShowingState::Create(eng::World& world) {
  // The handlers capture this reference and are never unregistered, so the object has to last for
  // the run.
  AdFullscreenShowingState& state = KeepForTheRun<AdFullscreenShowingState>(world);
  AdCallback::RegisterOnAdDisplayedEvent(world, AdCallback::ANY_ID,
                                         [&world, &state](EAdFormat, const AdInfo&) {
                                           AdStatic::SetFullscreenAdsShowing(world, true);
                                           state.isShowing_ = true;
                                         });
  // A flag, not a count: after two displayed reports, one hidden report already turns it false.
  AdCallback::RegisterOnAdHiddenEvent(world, AdCallback::ANY_ID,
                                      [&world, &state](EAdFormat, const AdInfo&) {
                                        AdStatic::SetFullscreenAdsShowing(world, false);
                                        state.isShowing_ = false;
                                      });
  return state;
}

}  // namespace quarlo::advertisement::max
