#pragma once
// Whether an ad is on screen: true from a displayed report to the next hidden one, of any
// format (a banner expanding counts). It also keeps the shared ad state's flag.
#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/i_ad_full_screen_showing_state.h"

namespace quarlo::advertisement::max {

class AdFullscreenShowingState final : public eng::Object, public IAdFullScreenShowingState {
  SF_TYPE(AdFullscreenShowingState)

  // One that the world keeps for the run, registered on the dispatcher; the caller registers it
  // as the global service.
  static AdFullscreenShowingState& Create(eng::World& world);

  bool IsShowing() const override { return isShowing_; }

 private:
  bool isShowing_ = false;
};

}  // namespace quarlo::advertisement::max
