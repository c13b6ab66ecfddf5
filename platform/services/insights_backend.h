#pragma once
// The bid-insight service: started once, asked for insights on ad formats, each answered with
// a floor price, with none, or not at all until the request's time-out (which answers none);
// and told of the mediation requests made outside it, their loads, failures and clicks. Every
// call is a journal line of the service "insights"; answers reach the main thread through the
// hub.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/mediation_backend.h"

namespace platform {

class ServiceHub;

// The service's ad types, as it numbers them.
enum class InsightAdType { Other = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

// The flags of the formats an insights request asks about.
inline constexpr int kInsightBanner = 2;
inline constexpr int kInsightInterstitial = 4;
inline constexpr int kInsightRewarded = 8;

struct AdInsight {
  InsightAdType type = InsightAdType::Other;
  double floorPrice = 0;  // USD
  std::string adUnit;     // the unit the service suggests; empty for none
  // "AdInsight[type: 2, floorPrice: 0.004]"
  std::string ToString() const;
};

struct Insights {
  std::optional<AdInsight> banner;
  std::optional<AdInsight> interstitial;
  std::optional<AdInsight> rewarded;
};

class InsightsBackend {
 public:
  explicit InsightsBackend(ServiceHub& hub) : hub_(hub) {}

  void EnableLogging(bool on);
  void Init(std::string_view appId, bool sendAdEvents, bool simulateAds);
  // previous: the insight used by the request's last floored load, if any.
  void GetInsights(int insightFlags, const std::optional<AdInsight>& previous,
                   std::function<void(const Insights&)> onMain, float timeoutSeconds);

  void OnExternalMediationRequest(InsightAdType type, std::string_view adUnitId,
                                  const AdInsight& usedInsight, double customBidFloor);
  void OnExternalMediationRequest(InsightAdType type, std::string_view adUnitId,
                                  double requestedFloorPrice);
  void OnExternalMediationRequestLoaded(const MediationAdInfo& ad);
  void OnExternalMediationRequestFailed(std::string_view adUnitId, const MediationErrorInfo& error);
  void OnExternalMediationClick(std::string_view adUnitId, const MediationAdInfo& ad);

 private:
  ServiceScenario::Insights::Answer NextAnswer();

  ServiceHub& hub_;
  std::size_t answersTaken_ = 0;
};

}  // namespace platform
