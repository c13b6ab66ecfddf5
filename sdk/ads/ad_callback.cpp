/*
 * Passes ad reports from the mediation backend to handlers registered by ad unit id. A Dispatcher,
 * held as a service of the world, keeps one handler map per kind of report and subscribes to the
 * backend when it is built. A report goes from the backend through a small lambda, which adds the
 * world and the ad format, to a static On... method, and from there to Run, which calls the
 * handlers. The Register... methods fill the same maps through Add, so registration and reports
 * must use the same world to meet.
 */
#include "sdk/ads/ad_callback.h"

#include <map>
#include <vector>

#include "engine/core/world.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {
namespace {

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
template <class Handler>
using HandlerMap = std::map<std::string, std::vector<Handler>, std::less<>>;

struct Dispatcher {
  // Subscribing here ties one set of subscriptions to one Dispatcher. Subscribing again would make
  // each report run its handlers twice.
  explicit Dispatcher(eng::World& world) { Subscribe(world, LocalServices(world).mediation()); }

  HandlerMap<AdCallback::AdHandler> loaded;
  HandlerMap<AdCallback::ErrorHandler> loadFailed;
  HandlerMap<AdCallback::AdHandler> displayed;
  HandlerMap<AdCallback::DisplayFailedHandler> displayFailed;
  HandlerMap<AdCallback::AdHandler> clicked;
  HandlerMap<AdCallback::AdHandler> revenuePaid;
  HandlerMap<AdCallback::RewardHandler> reward;
  HandlerMap<AdCallback::AdHandler> hidden;

 private:
  // The reports reach the handlers of the world the service belongs to; the world outlives
  // its services.
  static void Subscribe(eng::World& world, platform::MediationBackend& mediation) {
    using F = platform::MediationFormat;
    // The lambdas below are kept by the backend after this function returns, so they copy this
    // pointer.
    eng::World* home = &world;
    // Makes a backend callback out of a static method, binding the world and the format, which the
    // backend's own report does not carry. It fits the reports that bring only an id and an
    // AdInfo; the others get their own lambdas.
    const auto ad = [home](
                        void (*dispatch)(eng::World&, EAdFormat, const std::string&, const AdInfo&),
                        EAdFormat format) {
      return [home, dispatch, format](const std::string& id, const AdInfo& info) {
        dispatch(*home, format, id, info);
      };
    };
    const auto failed = [home](EAdFormat format) {
      return [home, format](const std::string& id, const ErrorInfo& error) {
        AdCallback::OnAdLoadFailedEvent(*home, format, id, error);
      };
    };
    // Interstitial and rewarded ads share these seven subscriptions. Rewards and banners follow
    // separately, as their reports differ.
    for (const auto& [family, format] : {std::pair{F::Interstitial, EAdFormat::Interstitial},
                                         std::pair{F::Rewarded, EAdFormat::RewardedVideo}}) {
      platform::MediationCallbacks& c = mediation.callbacks(family);
      c.loaded.Add(ad(&AdCallback::OnLoaded, format));
      c.loadFailed.Add(failed(format));
      c.displayed.Add(ad(&AdCallback::OnAdDisplayedEvent, format));
      // The capture is written format = format because C++17 does not allow a structured binding
      // to be captured by its plain name.
      c.displayFailed.Add([home, format = format](const std::string& id, const ErrorInfo& error,
                                                  const AdInfo& info) {
        AdCallback::OnAdDisplayFailedEvent(*home, format, id, error, info);
      });
      c.hidden.Add(ad(&AdCallback::OnAdHiddenEvent, format));
      c.clicked.Add(ad(&AdCallback::OnAdClickedEvent, format));
      c.revenuePaid.Add(ad(&AdCallback::OnAdRevenuePaidEvent, format));
    }
    mediation.callbacks(F::Rewarded)
        .rewardReceived.Add([home](const std::string& id, const Reward& reward,
                                   const AdInfo& info) {
          AdCallback::OnAdReceivedRewardEvent(*home, EAdFormat::RewardedVideo, id, reward, info);
        });
    platform::MediationCallbacks& banner = mediation.callbacks(F::Banner);
    banner.loaded.Add(ad(&AdCallback::OnLoaded, EAdFormat::Banner));
    banner.loadFailed.Add(failed(EAdFormat::Banner));
    banner.clicked.Add(ad(&AdCallback::OnAdClickedEvent, EAdFormat::Banner));
    banner.revenuePaid.Add(ad(&AdCallback::OnAdRevenuePaidEvent, EAdFormat::Banner));
    // For a banner, displayed means expanded and hidden means collapsed. A handler for displayed
    // ads is thus not told when a banner first appears, only when it opens up.
    banner.expanded.Add(ad(&AdCallback::OnAdDisplayedEvent, EAdFormat::Banner));
    banner.collapsed.Add(ad(&AdCallback::OnAdHiddenEvent, EAdFormat::Banner));
  }
};

Dispatcher& Maps(eng::World& world) { return world.Service<Dispatcher>(); }

template <class Handler>
void Add(HandlerMap<Handler>& map, std::string_view id, Handler handler) {
  // An empty std::function is dropped here, since calling it in Run would throw.
  if (!handler) return;
  auto it = map.find(id);
  // The id is copied into a std::string only when it is new, so the caller's text need not outlive
  // the call.
  if (it == map.end()) it = map.emplace(std::string(id), std::vector<Handler>{}).first;
  // Nothing filters duplicates: a handler registered twice under one id runs twice per report.
  it->second.push_back(std::move(handler));
}

// The unit's handlers, then everyone's. A handler may register more while it runs: each one is
// copied out before it is called, and the ones added meanwhile wait for the next report.
template <class Handler, class... Args>
void Run(HandlerMap<Handler>& map, std::string_view id, const Args&... args) {
  // With two handlers under the unit's id and one under ANY_ID, a report makes three calls, the
  // unit's two first. An id with no handlers is skipped and ANY_ID still gets its turn.
  for (std::string_view key : {id, AdCallback::ANY_ID}) {
    const auto it = map.find(key);
    if (it == map.end()) continue;
    const std::size_t count = it->second.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A reference would dangle if the handler registered another one and the vector had to grow.
      // The iterator itself stays valid, because inserting into a std::map does not move its
      // entries.
      const Handler handler = it->second[i];
      handler(args...);
    }
    if (key == AdCallback::ANY_ID) break;  // a report for "*" itself runs once
  }
}

}  // namespace

void AdCallback::RegisterOnAdLoadedEvent(eng::World& world, std::string_view id,
                                         AdHandler handler) {
  Add(Maps(world).loaded, id, std::move(handler));
}
void AdCallback::RegisterOnAdLoadFailedEvent(eng::World& world, std::string_view id,
                                             ErrorHandler handler) {
  Add(Maps(world).loadFailed, id, std::move(handler));
}
void AdCallback::RegisterOnAdDisplayedEvent(eng::World& world, std::string_view id,
                                            AdHandler handler) {
  Add(Maps(world).displayed, id, std::move(handler));
}
void AdCallback::RegisterOnAdDisplayFailedEvent(eng::World& world, std::string_view id,
                                                DisplayFailedHandler handler) {
  Add(Maps(world).displayFailed, id, std::move(handler));
}
void AdCallback::RegisterOnAdClickedEvent(eng::World& world, std::string_view id,
                                          AdHandler handler) {
  Add(Maps(world).clicked, id, std::move(handler));
}
void AdCallback::RegisterOnAdRevenuePaidEvent(eng::World& world, std::string_view id,
                                              AdHandler handler) {
  Add(Maps(world).revenuePaid, id, std::move(handler));
}
void AdCallback::RegisterOnAdReceivedRewardEvent(eng::World& world, std::string_view id,
                                                 RewardHandler handler) {
  Add(Maps(world).reward, id, std::move(handler));
}
void AdCallback::RegisterOnAdHiddenEvent(eng::World& world, std::string_view id,
                                         AdHandler handler) {
  Add(Maps(world).hidden, id, std::move(handler));
}

// The maps are not split by format, so a handler is given the format as its first argument. One
// registered for ANY_ID hears interstitials, rewarded ads and banners alike and must tell them
// apart by it.
void AdCallback::OnLoaded(eng::World& world, EAdFormat format, const std::string& id,
                          const AdInfo& ad) {
  Run(Maps(world).loaded, id, format, ad);
}
void AdCallback::OnAdLoadFailedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                     const ErrorInfo& error) {
  Run(Maps(world).loadFailed, id, format, error);
}
void AdCallback::OnAdDisplayedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                    const AdInfo& ad) {
  Run(Maps(world).displayed, id, format, ad);
}
void AdCallback::OnAdDisplayFailedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                        const ErrorInfo& error, const AdInfo& ad) {
  // The arguments after the id are passed on in this order and must match the parameters of the
  // handler type, here format, error, ad.
  Run(Maps(world).displayFailed, id, format, error, ad);
}
void AdCallback::OnAdClickedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                  const AdInfo& ad) {
  Run(Maps(world).clicked, id, format, ad);
}
void AdCallback::OnAdRevenuePaidEvent(eng::World& world, EAdFormat format, const std::string& id,
                                      const AdInfo& ad) {
  Run(Maps(world).revenuePaid, id, format, ad);
}
// The backend subscription calls this for rewarded ads only. The reward report is separate from
// the hidden one, so a handler that needs both has to register for both.
void AdCallback::OnAdReceivedRewardEvent(eng::World& world, EAdFormat format, const std::string& id,
                                         const Reward& reward, const AdInfo& ad) {
  Run(Maps(world).reward, id, format, reward, ad);
}
void AdCallback::OnAdHiddenEvent(eng::World& world, EAdFormat format, const std::string& id,
                                 const AdInfo& ad) {
  Run(Maps(world).hidden, id, format, ad);
}

}  // namespace quarlo::advertisement::max
