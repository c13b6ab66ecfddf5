/*
 * Resolves configuration values through three stores: defaults, fetched values and active values.
 * A successful fetch fills only the fetched store and marks it new; activation then copies it to
 * the active store, and lookups read active before defaults. Fetched values thus stay invisible
 * until an activation has been delivered.
 */
#include "platform/services/remote_config_backend.h"

#include <charconv>
#include <cmath>

#include "platform/services/local_clock.h"
#include "platform/services/service_hub.h"

namespace platform {

// Text counts only when all of it is a number: "12.5" gives 12.5, while "12px", " 12" and empty
// text give 0. from_chars ignores the locale, so the decimal point is always a dot.
double RemoteConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
  if (!value_.is_string()) return 0;
  const std::string& text = value_.get_ref<const std::string&>();
  double out = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also accepts "inf" and "nan", which the finite check turns into 0.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) return 0;
  return out;
}

std::string RemoteConfigValue::StringValue() const {
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_null()) return "";
  // Other kinds come back as their JSON text, so 3 reads "3" and true reads "true".
  return value_.dump();
}

void RemoteConfigBackend::SetDefaultsAsync(const nlohmann::ordered_json& defaults,
                                           std::function<void()> onMain) {
  if (defaults.is_object()) {
    // Merged key by key at once, before onMain runs: a repeated key takes the new value and keys
    // from earlier calls stay.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) defaults_[it.key()] = it.value();
  }
  hub_.journal().Write("remote_config", "set_defaults", {{"defaults", defaults}});
  hub_.Deliver(hub_.scenario().latency, [onMain = std::move(onMain)] {
    if (onMain) onMain();
  });
}

void RemoteConfigBackend::FetchAsync(double cacheExpirationSeconds,
                                     std::function<void(FetchTaskResult)> onMain) {
  hub_.journal().Write("remote_config", "fetch", {{"cache_expiration", cacheExpirationSeconds}});
  // Held by reference into the hub's scenario, so the outcome and values are those in force when
  // the answer arrives, while the latency is fixed at the call.
  const ServiceScenario::RemoteConfig& server = hub_.scenario().remoteConfig;
  hub_.Deliver(hub_.scenario().latency, [this, &server, onMain = std::move(onMain)] {
    FetchTaskResult task;
    switch (server.fetch) {
      case FetchOutcome::Success:
        // The server answers its own values over the defaults it was handed.
        fetched_ = server.values;
        fetchedNew_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        info_.fetchTime = IsoText(hub_.localNow());
        break;
      case FetchOutcome::Throttled:
        task.faulted = true;
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime = server.throttledUntil;
        break;
      case FetchOutcome::Failure:
        task.faulted = true;
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        break;
      case FetchOutcome::Pending:
        // onMain still runs, with neither flag set, so callers must read the status in info() to
        // tell this from success.
        info_.lastFetchStatus = LastFetchStatus::Pending;
        break;
      case FetchOutcome::Canceled:
        task.canceled = true;
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        break;
    }
    if (onMain) onMain(task);
  });
}

void RemoteConfigBackend::ActivateAsync(std::function<void(bool)> onMain) {
  hub_.journal().Write("remote_config", "activate");
  hub_.Deliver(hub_.scenario().latency, [this, onMain = std::move(onMain)] {
    // Remembered before the flag is cleared. Activating twice after one fetch reports true, then
    // false.
    const bool activated = fetchedNew_;
    // Replaces the active set as a whole, so a key missing from the latest fetch falls back to its
    // default.
    if (fetchedNew_) active_ = fetched_;
    fetchedNew_ = false;
    if (onMain) onMain(activated);
  });
}

RemoteConfigValue RemoteConfigBackend::GetValue(std::string_view key) const {
  const std::string name(key);
  // Presence decides, not content: an active value that is null or unreadable as a number still
  // hides the default.
  if (auto it = active_.find(name); it != active_.end()) return RemoteConfigValue(*it);
  if (auto it = defaults_.find(name); it != defaults_.end()) return RemoteConfigValue(*it);
  return RemoteConfigValue();
}

}  // namespace platform
