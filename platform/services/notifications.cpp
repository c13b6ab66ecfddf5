/*
 * Keeps scheduled notifications and granted permissions in memory and mirrors them to a JSON state
 * file. Both send calls go through one scheduling step, which journals the request, stores the
 * entry under its id and rewrites the file. Setting the state file replaces the schedule in memory
 * with what the file holds, so it belongs before the first notification is sent. Channels are held
 * in memory only.
 */
#include "platform/services/notifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "platform/services/service_hub.h"

namespace platform {
namespace {

using nlohmann::json;

json ToJson(const LocalNotification& n) {
  return {{"title", n.title},
          {"text", n.text},
          {"small_icon", n.smallIcon},
          {"large_icon", n.largeIcon},
          {"intent", n.intentData},
          {"fire_time", IsoText(n.fireTime)},
          {"repeat_seconds", n.repeatIntervalSeconds}};
}

// Reads the same keys ToJson writes. A missing key or a wrong type throws, as does a fire time
// that does not parse, and Load catches it and drops the whole state, so a field added here makes
// older files unreadable unless it is read as optional.
LocalNotification FromJson(const json& j) {
  LocalNotification n;
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  n.smallIcon = j.at("small_icon").get<std::string>();
  n.largeIcon = j.at("large_icon").get<std::string>();
  n.intentData = j.at("intent").get<std::string>();
  const std::optional<LocalDateTime> at = ParseLocalDateTime(j.at("fire_time").get<std::string>());
  if (!at) throw std::runtime_error("bad fire_time");
  n.fireTime = *at;
  n.repeatIntervalSeconds = j.at("repeat_seconds").get<long long>();
  return n;
}

}  // namespace

Notifications::Notifications(ServiceHub& hub) : hub_(hub) {
  granted_ = hub_.scenario().notifications.granted;
}

// Load clears the schedule before it looks at the path, so an empty path or a missing file also
// leaves nothing scheduled.
void Notifications::SetStateFile(const std::filesystem::path& file) {
  stateFile_ = file;
  Load();
}

bool Notifications::HasPermission(std::string_view permission) const {
  return granted_.count(std::string(permission)) > 0;
}

void Notifications::RequestPermission(std::string_view permission) {
  hub_.journal().Write("notifications", "request_permission", {{"permission", permission}});
  // A refusal is silent: nothing is delivered and the permission simply stays absent.
  if (!hub_.scenario().notifications.grantRequests) return;
  // The name is copied into a string because the caller's view may be gone when the answer runs.
  hub_.Deliver(hub_.scenario().latency, [this, name = std::string(permission)] {
    granted_.insert(name);
    Store();
  });
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
  hub_.journal().Write("notifications", "register_channel",
                       {{"id", channel.id},
                        {"name", channel.name},
                        {"importance", channel.importance},
                        {"description", channel.description}});
  channels_[channel.id] = channel;
}

int Notifications::SendNotification(const LocalNotification& notification,
                                    std::string_view channel) {
  // One above the highest id held, not the lowest gap: with 1, 2 and 7 scheduled the next is 8,
  // and once 7 is cancelled it is 3. An id can therefore be used again after its notification is
  // cancelled.
  const int id = scheduled_.empty() ? 1 : scheduled_.rbegin()->first + 1;
  Schedule(notification, channel, id, "send_notification");
  return id;
}

void Notifications::SendNotificationWithExplicitId(const LocalNotification& notification,
                                                   std::string_view channel, int id) {
  Schedule(notification, channel, id, "send_notification_with_id");
}

void Notifications::Schedule(const LocalNotification& notification, std::string_view channel,
                             int id, std::string_view call) {
  // The fire time is journaled as the wait from now, so two runs write the same line whatever
  // the clock says.
  const LocalDateTime now = hub_.localNow();
  const long long waitSeconds = SecondsBetween(now, notification.fireTime);
  hub_.journal().Write("notifications", call,
                       {{"id", id},
                        {"channel", channel},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"small_icon", notification.smallIcon},
                        {"large_icon", notification.largeIcon},
                        {"intent", notification.intentData},
                        {"fire_in_seconds", waitSeconds},
                        {"repeat_seconds", notification.repeatIntervalSeconds}});
  // Assignment replaces both the notification and its channel when the id is already held.
  scheduled_[id] = {notification, std::string(channel)};
  Store();
}

void Notifications::CancelNotification(int id) {
  hub_.journal().Write("notifications", "cancel_notification", {{"id", id}});
  // An unknown id erases nothing, but the call is still journaled and the file rewritten.
  scheduled_.erase(id);
  Store();
}

std::string Notifications::LastIntentData() {
  hub_.journal().Write("notifications", "get_last_intent");
  return hub_.scenario().notifications.openedIntent;
}

void Notifications::Load() {
  scheduled_.clear();
  // Grants start from the scenario and the file can only add to them. Store writes the merged set,
  // so a scenario grant saved once is still there on a later start whose scenario lacks it.
  granted_ = hub_.scenario().notifications.granted;
  std::error_code missing;
  // The error_code overload reports a failed lookup as not existing instead of throwing outside
  // the try block.
  if (stateFile_.empty() || !std::filesystem::exists(stateFile_, missing)) return;
  try {
    const json state = eng::ReadJsonFile(stateFile_, stateFile_.string());
    for (const json& name : state.at("granted")) granted_.insert(name.get<std::string>());
    for (const json& entry : state.at("scheduled")) {
      scheduled_[entry.at("id").get<int>()] = {FromJson(entry.at("notification")),
                                               entry.at("channel").get<std::string>()};
    }
  } catch (const std::exception& e) {
    eng::Log::Warning("notifications: " + stateFile_.string() +
                      " is not a notification state, starting without it: " + e.what());
    // The failure may come halfway through the entries, so whatever was already read is undone and
    // only the scenario's grants remain.
    scheduled_.clear();
    granted_ = hub_.scenario().notifications.granted;
  }
}

// Rewrites the complete state each time, and does nothing until a state file is set.
void Notifications::Store() const {
  if (stateFile_.empty()) return;
  json state = {{"granted", json::array()}, {"scheduled", json::array()}};
  for (const std::string& name : granted_) state["granted"].push_back(name);
  for (const auto& [id, entry] : scheduled_) {
    state["scheduled"].push_back(
        {{"id", id}, {"channel", entry.channel}, {"notification", ToJson(entry.notification)}});
  }
  std::ofstream out(stateFile_, std::ios::binary | std::ios::trunc);
  out << state.dump(1) << '\n';
  if (!out) eng::Log::Warning("notifications: cannot write " + stateFile_.string());
}

}  // namespace platform
