/*
 * Plays the attribution service from the hub's scenario: each call is journaled at once, and
 * answers are handed to the hub to deliver after a wait. InitSdk stores the callbacks, so event
 * results and campaign changes need it first, while GetAdid and GetAttribution take their own
 * callback and work without it. Deliveries set up by InitSdk and TrackEvent capture this object,
 * which must still exist when they run.
 */
#include "platform/services/attribution_backend.h"

#include <algorithm>

#include "platform/services/local_clock.h"
#include "platform/services/service_hub.h"
#include "platform/services/token_mask.h"

namespace platform {
namespace {

// Each pair becomes a [name, value] array, so order and repeated names survive; an object would
// hold one value per name.
nlohmann::ordered_json Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& [name, value] : pairs)
    out.push_back(nlohmann::ordered_json::array({name, value}));
  return out;
}

}  // namespace

// Any value other than Sandbox reads as "Production".
std::string_view AttributionEnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Sandbox ? "Sandbox" : "Production";
}

void AttributionBackend::InitSdk(AttributionConfig config) {
  hub_.journal().Write("attribution", "init_sdk",
                       {{"app_token", MaskToken(config.appToken)},
                        {"environment", AttributionEnvironmentName(config.environment)},
                        {"log_level", config.logLevel}});
  if (started_) return;
  started_ = true;
  // The move has to follow the journal call above, which still reads the token and the other
  // settings from config.
  config_ = std::move(config);
  for (const auto& [at, campaign] : hub_.scenario().attribution.attributionChanged) {
    // Scenario times are points on the hub's game clock: a change at 30, with the clock at 12,
    // waits 18, and one already past waits 0.
    const float wait = std::max(0.0f, at - static_cast<float>(hub_.gameNow()));
    hub_.Deliver(wait, [this, campaign = campaign] {
      if (config_.onAttributionChanged) config_.onAttributionChanged({campaign, "Organic"});
    });
  }
}

void AttributionBackend::TrackEvent(const AttributionEvent& event) {
  hub_.journal().Write("attribution", "track_event",
                       {{"event_token", MaskToken(event.token)},
                        {"partner_params", Pairs(event.partnerParameters)},
                        {"callback_params", Pairs(event.callbackParameters)}});
  // Before the start there are no callbacks to answer, so the event is only journaled.
  if (!started_) return;
  // The outcome, the message and the timestamp are fixed at the call, not at delivery, so the time
  // reported is the time the event was sent.
  const bool success = hub_.scenario().attribution.eventsSucceed;
  AttributionEventResult result;
  result.eventToken = event.token;
  result.timestamp = IsoText(hub_.localNow()) + "Z";
  result.message = success ? "Event tracked" : "Event failed: the server refused it";
  result.jsonResponse = {{"adid", hub_.scenario().attribution.adid},
                         {"message", result.message},
                         {"timestamp", result.timestamp}};
  hub_.Deliver(hub_.scenario().latency, [this, success, result = std::move(result)] {
    const auto& callback = success ? config_.onEventSuccess : config_.onEventFailure;
    if (callback) callback(result);
  });
}

void AttributionBackend::TrackAdRevenue(const AdRevenueRecord& record) {
  hub_.journal().Write("attribution", "track_ad_revenue",
                       {{"source", record.source},
                        {"revenue", record.revenue},
                        {"currency", record.currency},
                        {"network", record.network},
                        {"unit", record.unit},
                        {"placement", record.placement}});
}

void AttributionBackend::SetPushToken(std::string_view token) {
  // The whole token is kept for pushToken(); only the journal gets the masked form.
  pushToken_ = token;
  hub_.journal().Write("attribution", "set_push_token", {{"push_token", MaskToken(token)}});
}

void AttributionBackend::GetAdid(int timeoutMs, std::function<void(const std::string&)> onMain) {
  hub_.journal().Write("attribution", "get_adid", {{"timeout_ms", timeoutMs}});
  const ServiceScenario::Attribution& a = hub_.scenario().attribution;
  // The count rises with each request: with adidEmptyAnswers at 2, the first two calls (0 and 1)
  // come back empty and the third gets the id. An empty answer to a timeoutMs of 1500 waits 1.5
  // seconds, and a negative time-out waits 0.
  const bool empty = adidAsked_++ < a.adidEmptyAnswers;
  // An empty answer is the time-out running out.
  const float wait =
      empty ? static_cast<float>(std::max(timeoutMs, 0)) / 1000.0f : hub_.scenario().latency;
  hub_.Deliver(wait, [answer = empty ? std::string() : a.adid, onMain = std::move(onMain)] {
    if (onMain) onMain(answer);
  });
}

void AttributionBackend::GetAttribution(
    std::function<void(const std::optional<AttributionInfo>&)> onMain) {
  hub_.journal().Write("attribution", "get_attribution");
  const ServiceScenario::Attribution& a = hub_.scenario().attribution;
  std::optional<AttributionInfo> answer;
  // Counted separately from the id requests: with campaignEmptyAnswers at 1, the first call yields
  // nothing and the second the campaign.
  if (attributionAsked_++ >= a.campaignEmptyAnswers)
    answer = AttributionInfo{a.campaign, "Organic"};
  hub_.Deliver(hub_.scenario().latency, [answer = std::move(answer), onMain = std::move(onMain)] {
    if (onMain) onMain(answer);
  });
}

}  // namespace platform
