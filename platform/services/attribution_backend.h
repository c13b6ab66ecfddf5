#pragma once
// The attribution service: started once with the app token, the environment and three
// callbacks; events tracked by token (answered as successes or failures, as the scenario says),
// ad-revenue records, the push token, the service's device id (which may come back empty a few
// times) and the attribution campaign (which may be missing for a while, or change later).
// Tokens reach the journal masked to their last four characters.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ServiceHub;

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
std::string_view AttributionEnvironmentName(AttributionEnvironment environment);

struct AttributionEventResult {
  std::string eventToken;
  std::string timestamp;
  std::string message;
  nlohmann::json jsonResponse;  // an object, or null
};

struct AttributionInfo {
  std::string campaign;
  std::string network;
};

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  int logLevel = 0;
  std::function<void(const AttributionEventResult&)> onEventSuccess;
  std::function<void(const AttributionEventResult&)> onEventFailure;
  std::function<void(const AttributionInfo&)> onAttributionChanged;
};

struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> partnerParameters;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
};

struct AdRevenueRecord {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string unit;
  std::string placement;
};

class AttributionBackend {
 public:
  explicit AttributionBackend(ServiceHub& hub) : hub_(hub) {}

  // A second start is ignored (and journaled), as the service starts once per run.
  void InitSdk(AttributionConfig config);
  bool started() const { return started_; }
  AttributionEnvironment environment() const { return config_.environment; }

  void TrackEvent(const AttributionEvent& event);
  void TrackAdRevenue(const AdRevenueRecord& record);
  void SetPushToken(std::string_view token);
  const std::string& pushToken() const { return pushToken_; }

  // The device id, empty while the service has none; each request is bounded by timeoutMs.
  void GetAdid(int timeoutMs, std::function<void(const std::string&)> onMain);
  // The attribution, or nothing while it is not known.
  void GetAttribution(std::function<void(const std::optional<AttributionInfo>&)> onMain);

 private:
  ServiceHub& hub_;
  AttributionConfig config_;
  bool started_ = false;
  int adidAsked_ = 0;
  int attributionAsked_ = 0;
  std::string pushToken_;
};

}  // namespace platform
