#pragma once
// How the local services behave in a run: a JSON file named with --services, or set by tests.
// Without one every dependency is available, answers come after a short latency, the push token
// arrives after a second, and the remote-configuration server holds no values of its own (a
// fetch succeeds and answers the defaults it was handed).
//
//   { "latency": 0.25, "worker_thread": false, "dependency_status": "Available",
//     "local_time": "2026-12-27T23:59:00",
//     "remote_config": { "fetch": "success", "values": { "bin": 1 } },
//     "messaging": { "token": "...", "token_delay": 1.0 },
//     "attribution": { "adid": "...", "adid_empty_answers": 0, "campaign": "organic",
//                      "campaign_empty_answers": 0, "events": "success",
//                      "attribution_changed": [ { "at": 3, "campaign": "gg_us" } ] },
//     "notifications": { "granted": ["android.permission.POST_NOTIFICATIONS"],
//                        "requests": "grant", "opened_intent": "" },
//     "network": { "online": true } }
//
// Every member is optional; an unknown member or a value of the wrong kind is an error naming
// the file and the field.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/dependency_status.h"
#include "platform/services/local_clock.h"

namespace platform {

enum class FetchOutcome { Success, Throttled, Failure, Pending, Canceled };

struct ServiceScenario {
  float latency = 0.25f;  // seconds from a call to its answer
  // Test mode: answers come from worker threads, as the phone's services give them, and are
  // handed to the main thread through its queue.
  bool workerThread = false;
  DependencyStatus dependencies = DependencyStatus::Available;
  std::optional<LocalDateTime> localTime;  // the phone's clock at start-up; none: the system's

  struct RemoteConfig {
    FetchOutcome fetch = FetchOutcome::Success;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();  // key: number or text
    std::string throttledUntil = "1970-01-01T01:00:00Z";
  } remoteConfig;

  struct Messaging {
    std::optional<std::string> token = "push-7c1e0d9a4b3f8e62a5d0c47b19e3f6a2";  // none: fails
    float tokenDelay = 1.0f;
  } messaging;

  struct Attribution {
    std::string adid = "5d9c2e71b04a86f3c1e7a92d40b6f158";
    int adidEmptyAnswers = 0;
    std::string campaign = "organic";  // empty: the service has none yet
    int campaignEmptyAnswers = 0;
    bool eventsSucceed = true;
    std::vector<std::pair<float, std::string>> attributionChanged;  // game seconds, campaign
  } attribution;

  struct Notifications {
    std::set<std::string> granted;
    bool grantRequests = true;
    std::string openedIntent;  // the intent data of the notification that opened the game
  } notifications;

  struct Network {
    bool online = true;
  } network;
};

// Throws eng::DataError naming source and the field.
ServiceScenario ParseServiceScenario(const nlohmann::json& doc, std::string_view source);
ServiceScenario LoadServiceScenario(const std::filesystem::path& file);

}  // namespace platform
