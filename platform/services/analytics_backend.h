#pragma once
// The analytics service: events with text or number parameters, user properties and the user
// id. Each call is one journal line; an event's parameters are [name, value] pairs in the order
// sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class ServiceHub;

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, std::int64_t> value;
};

class AnalyticsBackend {
 public:
  explicit AnalyticsBackend(ServiceHub& hub) : hub_(hub) {}

  void SetUserId(std::string_view id);
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  void SetUserProperty(std::string_view name, std::string_view value);

  const std::string& userId() const { return userId_; }

 private:
  ServiceHub& hub_;
  std::string userId_;
};

}  // namespace platform
