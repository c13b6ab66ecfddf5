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
//     "network": { "online": true },
//     "store_review": { "request": "NoError", "launch": "NoError" },
//     "mediation": { "init_delay": 0.5, "ready_seconds": 0,
//                    "load": { "result": "fill", "latency": 1, "revenue": 0.002, "network":
//                    "House" }, "loads": [ { "unit": "inter-dyn", "format": "interstitial",
//                    "result": 204 } ], "show": { "display": "ok", "length": 5, "closed_after": 2,
//                    "click": false,
//                              "reward": "before_hidden", "reward_delay": 0.5 },
//                    "shows": [ { "reward": "after_hidden" } ],
//                    "banner": { "result": "fill", "latency": 1, "revenue": 0.0004, "refresh": 30,
//                                "expand": [ { "at": 5, "for": 3 } ] } },
//     "insights": { "answer": { "floor": 0.001, "latency": 0.2 },
//                   "answers": [ { "floor": 0.004 }, { "timeout": true }, { "none": true } ] } }
//
// A load's "result" is "fill" or one of the mediation service's error codes (204 no fill, -1,
// -23, -24, -1000, -1001, -1009, -5001, -5603); a show's "display" is "ok" or such a code.
// "loads" and "shows" are taken in order by the calls they match, the others follow "load" and
// "show". An insight answers a floor, stays silent until the request's time-out, or answers
// none.
//
// Every member is optional; an unknown member or a value of the wrong kind is an error naming
// the file and the field.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/dependency_status.h"
#include "platform/services/local_clock.h"
#include "platform/services/store_review.h"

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

  // What the store answers a review-flow request and its launch.
  struct StoreReview {
    ReviewErrorCode request = ReviewErrorCode::NoError;
    ReviewErrorCode launch = ReviewErrorCode::NoError;
  } storeReview;

  struct Mediation {
    float initDelay = 0.5f;
    float readySeconds = 0;  // how long a loaded ad stays ready; 0: until shown

    struct LoadOutcome {
      std::string unit;    // empty: any unit
      std::string format;  // "interstitial", "rewarded", "banner"; empty: any format
      int error = 0;       // 0 fills
      float latency = 1.0f;
      double revenue = 0.002;
      std::string network = "House";
    };
    LoadOutcome load;
    std::vector<LoadOutcome> loads;

    enum class Reward { BeforeHidden, AfterHidden, None };
    struct ShowOutcome {
      int displayError = 0;              // 0 displays
      float length = 5;                  // seconds to watch it to the end
      std::optional<float> closedAfter;  // closed early, headless
      bool clicked = false;
      Reward reward = Reward::BeforeHidden;
      float rewardDelay = 0.5f;  // after hidden, for Reward::AfterHidden
    };
    ShowOutcome show;
    std::vector<ShowOutcome> shows;

    struct Banner {
      int error = 0;
      float latency = 1.0f;
      double revenue = 0.0004;
      float refresh = 30;  // 0: never refreshes
      std::string network = "House";
      std::vector<std::pair<float, float>> expansions;  // seconds after creation, how long
    } banner;
  } mediation;

  struct Insights {
    struct Answer {
      enum class Kind { Floor, Timeout, None };
      Kind kind = Kind::Floor;
      double floor = 0.001;
      float latency = 0.2f;
    };
    Answer answer;
    std::vector<Answer> answers;  // taken in order, then `answer`
  } insights;
};

// The mediation service's error codes that a scenario may name.
bool IsMediationErrorCode(int code);

// Throws eng::DataError naming source and the field.
ServiceScenario ParseServiceScenario(const nlohmann::json& doc, std::string_view source);
ServiceScenario LoadServiceScenario(const std::filesystem::path& file);

}  // namespace platform
