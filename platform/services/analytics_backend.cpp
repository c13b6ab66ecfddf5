/*
 * Writes each analytics call to the hub's journal as it is made; the user id is the only value
 * kept afterwards.
 */
#include "platform/services/analytics_backend.h"

#include "platform/services/service_hub.h"

namespace platform {

void AnalyticsBackend::SetUserId(std::string_view id) {
  userId_ = id;
  hub_.journal().Write("analytics", "set_user_id", {{"id", userId_}});
}

void AnalyticsBackend::LogEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::ordered_json value;
    // The visit assigns the type the variant holds, so text stays a JSON string and an integer
    // does not turn into a floating-point number: "level" with 3 is stored as ["level", 3].
    std::visit([&value](const auto& v) { value = v; }, p.value);
    params.push_back(nlohmann::ordered_json::array({p.name, value}));
  }
  hub_.journal().Write("analytics", "log_event", {{"name", name}, {"params", params}});
}

void AnalyticsBackend::SetUserProperty(std::string_view name, std::string_view value) {
  hub_.journal().Write("analytics", "set_user_property", {{"name", name}, {"value", value}});
}

}  // namespace platform
