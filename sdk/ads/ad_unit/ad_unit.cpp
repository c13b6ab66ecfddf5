/*
 * Drives one ad unit from load to close. Load and Show start the work through the kind's virtual
 * calls, and the handlers from RegisterCallback later update the state, send funnel records and
 * run the caller's actions. An action runs at most once and has to be set again for the next ad.
 * The unit must be held by a shared_ptr, because the handlers and the delayed show find it through
 * weak_from_this.
 */
#include "sdk/ads/ad_unit/ad_unit.h"

#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_track_max.h"
#include "sdk/core/runner/quarlo_go.h"

namespace quarlo::advertisement::max {
namespace {

// A handler of the unit's id that does nothing once the unit is gone.
template <class Handler>
auto Weakly(const std::weak_ptr<AdUnit>& unit, Handler handler) {
  return [unit, handler](EAdFormat, const auto&... args) {
    // The lock holds the unit for the whole handler, so an action that lets go of the last outside
    // reference cannot destroy it midway.
    if (std::shared_ptr<AdUnit> live = unit.lock()) handler(*live, args...);
  };
}

}  // namespace

void AdUnit::Load(AdAction onSuccess, ErrorAction onFail) {
  // The first call skips the readiness check and loads even if the service already has an ad for
  // this id. A refused load does not count as an attempt.
  if (_firstLoad && IsReadyInternal()) {
    // The ad loaded before is still there: nothing to load, and no error to give.
    if (onFail) onFail(nullptr);
    return;
  }
  // The state and both actions are set before InternalLoad, so a callback arriving during that
  // call finds them in place.
  IsLoading = true;
  ++_loadAttempts;
  _onLoadSuccess = std::move(onSuccess);
  _onLoadFail = std::move(onFail);
  State = EAdUnitState::Loading;
  AdTrackMax::TrackAdRequestEvent(world(), Format(), AdId);
  _firstLoad = true;
  InternalLoad();
}

bool AdUnit::Show() {
  if (!_firstLoad || !IsReadyInternal()) return false;
  State = EAdUnitState::Showing;
  AdTrackMax::TrackAdShowEvent(world(), Format(), Info ? &*Info : nullptr);
  // Held weakly, so a unit released during the delay is simply not shown.
  const std::weak_ptr<AdUnit> self = weak_from_this();
  QuarloGo::Instance(world()).InvokeDelay(
      [self] {
        if (std::shared_ptr<AdUnit> unit = self.lock()) unit->InternalShow();
      },
      ShowDelay());
  return true;
}

void AdUnit::RegisterCallback() {
  const std::weak_ptr<AdUnit> self = weak_from_this();
  AdCallback::RegisterOnAdLoadedEvent(
      world(), AdId, Weakly(self, [](AdUnit& u, const AdInfo& ad) { u.OnLoaded(ad); }));
  AdCallback::RegisterOnAdLoadFailedEvent(
      world(), AdId,
      Weakly(self, [](AdUnit& u, const ErrorInfo& error) { u.OnLoadFailed(error); }));
  AdCallback::RegisterOnAdDisplayedEvent(
      world(), AdId, Weakly(self, [](AdUnit& u, const AdInfo& ad) { u.OnDisplayed(ad); }));
  AdCallback::RegisterOnAdDisplayFailedEvent(
      world(), AdId, Weakly(self, [](AdUnit& u, const ErrorInfo& error, const AdInfo&) {
        u.OnDisplayFailed(error);
      }));
  AdCallback::RegisterOnAdHiddenEvent(
      world(), AdId, Weakly(self, [](AdUnit& u, const AdInfo& ad) { u.OnHidden(ad); }));
  AdCallback::RegisterOnAdClickedEvent(
      world(), AdId, Weakly(self, [](AdUnit& u, const AdInfo& ad) { u.OnClicked(ad); }));
}

void AdUnit::OnLoaded(const AdInfo& ad) {
  Info = ad;
  IsLoading = false;
  // Revenue is for one impression and Ecpm for a thousand, so 0.0125 becomes 12.5.
  Ecpm = ad.revenue * 1000;
  // Info, IsLoading and Ecpm are updated first, so the action already sees the new ad in them.
  RunAndClear(_onLoadSuccess, ad);
  State = EAdUnitState::Loaded;
  AdTrackMax::TrackAdLoadSuccessEvent(world(), Format(), &ad, BidPrice);
}

void AdUnit::OnLoadFailed(const ErrorInfo& error) {
  AdTrackMax::TrackAdLoadFailEvent(world(), Format(), AdId, &error);
  IsLoading = false;
  RunAndClear(_onLoadFail, &error);
  State = EAdUnitState::LoadFailed;
}

void AdUnit::OnDisplayed(const AdInfo& ad) {
  // The ad this unit loaded; the displayed report's own when the unit never saw it load.
  const AdInfo shown = Info.value_or(ad);
  RunAndClear(_onShowSuccess, shown);
  // Info and Ecpm describe an ad that is waiting to be shown, so both are cleared once it is on
  // screen.
  Info.reset();
  State = EAdUnitState::Displayed;
  Ecpm = 0;
}

void AdUnit::OnDisplayFailed(const ErrorInfo& error) {
  // The close action runs on a failed display too, ahead of the failure action, so a caller
  // waiting for the ad to end is still released.
  RunAndClear(_onClose);
  RunAndClear(_onShowFail, &error);
  State = EAdUnitState::DisplayFailed;
}

void AdUnit::OnHidden(const AdInfo& ad) {
  AdTrackMax::TrackAdShowEndEvent(world(), Format(), &ad);
  RunAndClear(_onClose);
}

void AdUnit::OnClicked(const AdInfo& ad) { AdTrackMax::TrackAdClickEvent(world(), Format(), &ad); }

}  // namespace quarlo::advertisement::max
