#pragma once
// The remote-configuration service: defaults handed over by the game, a server holding the
// scenario's values, fetches that succeed, throttle, fail, stay pending or are cancelled, and an
// activation that makes the last fetched values the ones read. A key the active values lack reads
// from the defaults, then as 0 and empty text.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class ServiceHub;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchTaskResult {
  bool canceled = false;
  bool faulted = false;
};

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::string throttledEndTime;  // text, as the service gives it
  std::string fetchTime;         // text of the last successful fetch's time
};

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(nlohmann::ordered_json value) : value_(std::move(value)) {}

  // A number as it stands; text is read as a number where it is one, else 0.
  double DoubleValue() const;
  std::string StringValue() const;

 private:
  nlohmann::ordered_json value_;  // null: no value anywhere
};

class RemoteConfigBackend {
 public:
  explicit RemoteConfigBackend(ServiceHub& hub) : hub_(hub) {}

  // defaults: key to number or text, in the order the game gives them.
  void SetDefaultsAsync(const nlohmann::ordered_json& defaults, std::function<void()> onMain = {});
  void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskResult)> onMain);
  // onMain gets whether anything new was activated.
  void ActivateAsync(std::function<void(bool)> onMain);

  RemoteConfigValue GetValue(std::string_view key) const;
  const RemoteConfigInfo& info() const { return info_; }

 private:
  ServiceHub& hub_;
  nlohmann::ordered_json defaults_ = nlohmann::ordered_json::object();
  nlohmann::ordered_json fetched_ = nlohmann::ordered_json::object();
  nlohmann::ordered_json active_ = nlohmann::ordered_json::object();
  bool fetchedNew_ = false;
  RemoteConfigInfo info_;
};

}  // namespace platform
