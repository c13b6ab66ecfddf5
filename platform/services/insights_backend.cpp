/*
 * Answers insight requests from the scenario's script and journals what the app reports.
 * GetInsights is the one call that hands something back: it takes the next scripted answer, turns
 * it into floors for the formats asked about and passes them to the caller's function through the
 * hub after the scripted wait. The backend's other public calls write a journal line and change no
 * state.
 */
#include "platform/services/insights_backend.h"

#include <charconv>

#include "platform/services/service_hub.h"

namespace platform {
namespace {

// Gives the shortest text that reads back as the same double: 0.004 becomes "0.004", where
// std::to_string would give "0.004000". Such a text is far shorter than 64 characters, so the
// conversion cannot run out of room.
std::string Number(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Null in the journal means no insight. The suggested ad unit is left out of the line.
nlohmann::ordered_json InsightJson(const std::optional<AdInsight>& insight) {
  if (!insight) return nullptr;
  return {{"type", static_cast<int>(insight->type)}, {"floor_price", insight->floorPrice}};
}

}  // namespace

std::string AdInsight::ToString() const {
  return "AdInsight[type: " + std::to_string(static_cast<int>(type)) +
         ", floorPrice: " + Number(floorPrice) + "]";
}

void InsightsBackend::EnableLogging(bool on) {
  hub_.journal().Write("insights", "enable_logging", {{"on", on}});
}

void InsightsBackend::Init(std::string_view appId, bool sendAdEvents, bool simulateAds) {
  hub_.journal().Write(
      "insights", "init",
      {{"app_id", appId}, {"send_ad_events", sendAdEvents}, {"simulate_ads", simulateAds}});
}

// Hands out the scripted answers in order, one a request, then the default for each request after
// them: with two scripted, the third call gets s.answer.
ServiceScenario::Insights::Answer InsightsBackend::NextAnswer() {
  const ServiceScenario::Insights& s = hub_.scenario().insights;
  if (answersTaken_ < s.answers.size()) return s.answers[answersTaken_++];
  return s.answer;
}

void InsightsBackend::GetInsights(int insightFlags, const std::optional<AdInsight>& previous,
                                  std::function<void(const Insights&)> onMain,
                                  float timeoutSeconds) {
  hub_.journal().Write("insights", "get_insights",
                       {{"insights", insightFlags},
                        {"previous", InsightJson(previous)},
                        {"timeout", timeoutSeconds}});
  using Kind = ServiceScenario::Insights::Answer::Kind;
  // Taken when the request is made, not when its answer arrives, so overlapping requests use up
  // the script in the order they were made, whatever their latencies.
  const ServiceScenario::Insights::Answer answer = NextAnswer();
  Insights insights;
  if (answer.kind == Kind::Floor) {
    const auto make = [&answer](InsightAdType type) { return AdInsight{type, answer.floor, ""}; };
    // Each flag is 1 shifted by the format's InsightAdType number: flags 12 (4 + 8) fill
    // interstitial and rewarded and leave banner empty.
    if (insightFlags & kInsightBanner) insights.banner = make(InsightAdType::Banner);
    if (insightFlags & kInsightInterstitial)
      insights.interstitial = make(InsightAdType::Interstitial);
    if (insightFlags & kInsightRewarded) insights.rewarded = make(InsightAdType::Rewarded);
  }
  // A request the service leaves unanswered ends at its time-out, with nothing.
  const float wait = answer.kind == Kind::Timeout ? std::max(0.0f, timeoutSeconds) : answer.latency;
  // The queued function owns the result and the callback, as both must outlive this call.
  hub_.Deliver(wait, [insights, onMain = std::move(onMain)] {
    if (onMain) onMain(insights);
  });
}

void InsightsBackend::OnExternalMediationRequest(InsightAdType type, std::string_view adUnitId,
                                                 const AdInsight& usedInsight,
                                                 double customBidFloor) {
  hub_.journal().Write("insights", "external_request",
                       {{"ad_type", static_cast<int>(type)},
                        {"ad_unit_id", adUnitId},
                        {"insight", InsightJson(usedInsight)},
                        {"custom_bid_floor", customBidFloor}});
}

// Shares its event name with the other overload; the journal tells them apart by
// requested_floor_price in place of insight and custom_bid_floor.
void InsightsBackend::OnExternalMediationRequest(InsightAdType type, std::string_view adUnitId,
                                                 double requestedFloorPrice) {
  hub_.journal().Write("insights", "external_request",
                       {{"ad_type", static_cast<int>(type)},
                        {"ad_unit_id", adUnitId},
                        {"requested_floor_price", requestedFloorPrice}});
}

void InsightsBackend::OnExternalMediationRequestLoaded(const MediationAdInfo& ad) {
  hub_.journal().Write("insights", "external_request_loaded",
                       {{"ad_unit_id", ad.adUnitIdentifier}, {"revenue", ad.revenue}});
}

void InsightsBackend::OnExternalMediationRequestFailed(std::string_view adUnitId,
                                                       const MediationErrorInfo& error) {
  hub_.journal().Write("insights", "external_request_failed",
                       {{"ad_unit_id", adUnitId}, {"code", error.code}});
}

void InsightsBackend::OnExternalMediationClick(std::string_view adUnitId,
                                               const MediationAdInfo& ad) {
  hub_.journal().Write("insights", "external_click",
                       {{"ad_unit_id", adUnitId}, {"network", ad.networkName}});
}

}  // namespace platform
