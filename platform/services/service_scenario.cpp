/*
 * Turns a JSON document into a ServiceScenario, starting from the struct's defaults and
 * overwriting just the fields the document names. LoadServiceScenario reads the file and hands it
 * to ParseServiceScenario, which passes one Reader to a function per section. Each section first
 * rejects unknown keys, then checks and converts the values it finds, building the dotted field
 * path used in errors. The first bad value throws, so a caller never receives a half-read
 * scenario. In mediation and insights the single default entry is read before its list, because
 * list entries start as copies of it.
 */
#include "platform/services/service_scenario.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr float kLongestWait = 3600;

// Checked conversions from JSON to plain values. Each takes the field's full path next to the
// value, since a JSON value does not know where it sits, and reports a mismatch through Fail. It
// holds a view of the source name, not a copy, so that text must outlive the Reader.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  // Throws in every case, which lets callers use a value straight after their check and lets
  // functions end on a Fail without a return. A wrong "online" in a.json reads: a.json: services
  // scenario, field "network.online": must be true or false.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw eng::DataError(std::string(source_) + ": services scenario, field \"" + field +
                         "\": " + what);
  }

  // Call this before looking up members. It also proves the value is an object: contains answers
  // false on any other kind, so without this check a section given as a number or list would be
  // silently ignored. A newly supported key must be added to the caller's list as well as read.
  void OnlyKnown(const json& object, const std::string& where,
                 std::initializer_list<std::string_view> known) const {
    if (!object.is_object()) Fail(where, "must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (std::string_view name : known) found = found || it.key() == name;
      if (!found) Fail(Join(where, it.key()), "unknown field");
    }
  }

  float Seconds(const json& value, const std::string& field) const {
    if (!value.is_number()) Fail(field, "must be a number of seconds");
    // The range is tested as double, before narrowing to float, so a huge number is refused here
    // instead of reaching the cast. Zero is allowed.
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < 0 || v > kLongestWait) {
      Fail(field, "must be between 0 and " + std::to_string(static_cast<int>(kLongestWait)));
    }
    return static_cast<float>(v);
  }

  int Count(const json& value, const std::string& field) const {
    // Tests the JSON kind, not the value: 2 is accepted, while 2.0 is stored as a floating-point
    // number and refused.
    if (!value.is_number_integer()) Fail(field, "must be a whole number");
    const auto v = value.get<long long>();
    // An unsigned number too large for long long arrives here as a negative one and is refused by
    // the lower bound. The upper bound keeps the cast to int lossless.
    if (v < 0 || v > 1000000) Fail(field, "must be between 0 and 1000000");
    return static_cast<int>(v);
  }

  std::string Text(const json& value, const std::string& field) const {
    if (!value.is_string()) Fail(field, "must be text");
    return value.get<std::string>();
  }

  bool Flag(const json& value, const std::string& field) const {
    if (!value.is_boolean()) Fail(field, "must be true or false");
    return value.get<bool>();
  }

  // An empty where stands for the document's top level, so an unknown "foo" there is reported as
  // "foo" and not ".foo", while one under "network" becomes "network.foo".
  static std::string Join(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "." + name;
  }

 private:
  std::string_view source_;
};

// Matches the exact lower-case words; any other spelling, including the empty string, fails with
// the text quoted back.
FetchOutcome Outcome(const Reader& r, const json& value, const std::string& field) {
  const std::string text = r.Text(value, field);
  if (text == "success") return FetchOutcome::Success;
  if (text == "throttled") return FetchOutcome::Throttled;
  if (text == "failure") return FetchOutcome::Failure;
  if (text == "pending") return FetchOutcome::Pending;
  if (text == "canceled") return FetchOutcome::Canceled;
  r.Fail(field, "must be success, throttled, failure, pending or canceled, not \"" + text + "\"");
}

void ReadRemoteConfig(const Reader& r, const json& doc, ServiceScenario::RemoteConfig& out) {
  r.OnlyKnown(doc, "remote_config", {"fetch", "values", "throttled_until"});
  if (doc.contains("fetch")) out.fetch = Outcome(r, doc["fetch"], "remote_config.fetch");
  if (doc.contains("throttled_until")) {
    out.throttledUntil = r.Text(doc["throttled_until"], "remote_config.throttled_until");
  }
  if (doc.contains("values")) {
    const json& values = doc["values"];
    // The keys inside "values" are free, so OnlyKnown cannot be used and the object check is made
    // by hand.
    if (!values.is_object()) r.Fail("remote_config.values", "must be an object");
    for (auto it = values.begin(); it != values.end(); ++it) {
      const std::string field = "remote_config.values." + it.key();
      // Integers and floating-point numbers both count as numbers here and keep their JSON kind
      // when stored. Booleans, null, lists and nested objects are refused.
      if (it.value().is_number()) {
        if (!std::isfinite(it.value().get<double>())) r.Fail(field, "must be a finite number");
      } else if (!it.value().is_string()) {
        r.Fail(field, "must be a number or text");
      }
      out.values[it.key()] = it.value();
    }
  }
}

void ReadMessaging(const Reader& r, const json& doc, ServiceScenario::Messaging& out) {
  r.OnlyKnown(doc, "messaging", {"token", "token_delay"});
  if (doc.contains("token")) {
    // Three cases: a missing "token" keeps the default one, null removes it, and text replaces it.
    // Null has to be tested first because Text would refuse it.
    if (doc["token"].is_null()) {
      out.token.reset();
    } else {
      out.token = r.Text(doc["token"], "messaging.token");
    }
  }
  if (doc.contains("token_delay")) {
    out.tokenDelay = r.Seconds(doc["token_delay"], "messaging.token_delay");
  }
}

void ReadAttribution(const Reader& r, const json& doc, ServiceScenario::Attribution& out) {
  r.OnlyKnown(doc, "attribution",
              {"adid", "adid_empty_answers", "campaign", "campaign_empty_answers", "events",
               "attribution_changed"});
  if (doc.contains("adid")) out.adid = r.Text(doc["adid"], "attribution.adid");
  if (doc.contains("adid_empty_answers")) {
    out.adidEmptyAnswers = r.Count(doc["adid_empty_answers"], "attribution.adid_empty_answers");
  }
  if (doc.contains("campaign")) out.campaign = r.Text(doc["campaign"], "attribution.campaign");
  if (doc.contains("campaign_empty_answers")) {
    out.campaignEmptyAnswers =
        r.Count(doc["campaign_empty_answers"], "attribution.campaign_empty_answers");
  }
  if (doc.contains("events")) {
    const std::string events = r.Text(doc["events"], "attribution.events");
    // Both words are checked before the comparison below, so a false eventsSucceed can only come
    // from "failure" and never from a misspelling.
    if (events != "success" && events != "failure") {
      r.Fail("attribution.events", "must be success or failure, not \"" + events + "\"");
    }
    out.eventsSucceed = events == "success";
  }
  if (doc.contains("attribution_changed")) {
    const json& list = doc["attribution_changed"];
    if (!list.is_array()) r.Fail("attribution.attribution_changed", "must be a list");
    // Entries keep the order of the file; they are not sorted by "at".
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "attribution.attribution_changed[" + std::to_string(i) + "]";
      r.OnlyKnown(list[i], where, {"at", "campaign"});
      // Unlike most fields, these two have no default, and operator[] on a const object must not
      // be used with a missing key, so both are required before the reads below.
      if (!list[i].contains("at") || !list[i].contains("campaign")) {
        r.Fail(where, "needs \"at\" and \"campaign\"");
      }
      out.attributionChanged.emplace_back(r.Seconds(list[i]["at"], where + ".at"),
                                          r.Text(list[i]["campaign"], where + ".campaign"));
    }
  }
}

void ReadNotifications(const Reader& r, const json& doc, ServiceScenario::Notifications& out) {
  r.OnlyKnown(doc, "notifications", {"granted", "requests", "opened_intent"});
  if (doc.contains("granted")) {
    const json& list = doc["granted"];
    if (!list.is_array()) r.Fail("notifications.granted", "must be a list of permissions");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // A set, so a permission listed twice is held once.
      out.granted.insert(r.Text(list[i], "notifications.granted[" + std::to_string(i) + "]"));
    }
  }
  if (doc.contains("requests")) {
    const std::string answer = r.Text(doc["requests"], "notifications.requests");
    if (answer != "grant" && answer != "refuse") {
      r.Fail("notifications.requests", "must be grant or refuse, not \"" + answer + "\"");
    }
    // Anything but the two words has already failed, so false here means exactly "refuse".
    out.grantRequests = answer == "grant";
  }
  if (doc.contains("opened_intent")) {
    out.openedIntent = r.Text(doc["opened_intent"], "notifications.opened_intent");
  }
}

// "fill"/"ok" (given as ok) or one of the service's error codes.
int ResultCode(const Reader& r, const json& value, const std::string& field, std::string_view ok) {
  // Success is written as a word and stored as 0. A literal 0 in the document is refused, as it is
  // not among the accepted codes.
  if (value.is_string() && value.get<std::string>() == ok) return 0;
  if (value.is_number_integer()) {
    const long long code = value.get<long long>();
    // The range check comes before the cast because narrowing could turn a foreign number into a
    // valid code: 4294967500 would become 204 in a 32-bit int.
    if (code >= -100000 && code <= 100000 && IsMediationErrorCode(static_cast<int>(code))) {
      return static_cast<int>(code);
    }
  }
  r.Fail(field, "must be \"" + std::string(ok) +
                    "\" or one of the codes 204, -1, -23, -24, -1000, -1001, -1009, -5001, -5603");
}

// Also used for an insight's floor, so both share the limits of 0 to 1000 dollars, ends included.
double Revenue(const Reader& r, const json& value, const std::string& field) {
  if (!value.is_number()) r.Fail(field, "must be a number of dollars");
  const double v = value.get<double>();
  if (!std::isfinite(v) || v < 0 || v > 1000) r.Fail(field, "must be between 0 and 1000");
  return v;
}

// Overwrites just the members present in doc, leaving the rest of out as the caller prepared it.
// With scripted set, the entry may also say which calls it matches through "unit" and "format";
// the general "load" may not, and naming either there is an unknown field.
void ReadLoad(const Reader& r, const json& doc, const std::string& where, bool scripted,
              ServiceScenario::Mediation::LoadOutcome& out) {
  if (scripted) {
    r.OnlyKnown(doc, where, {"unit", "format", "result", "latency", "revenue", "network"});
  } else {
    r.OnlyKnown(doc, where, {"result", "latency", "revenue", "network"});
  }
  if (doc.contains("unit")) out.unit = r.Text(doc["unit"], where + ".unit");
  if (doc.contains("format")) {
    out.format = r.Text(doc["format"], where + ".format");
    // An explicit empty format is refused; matching any format is expressed by leaving the member
    // out.
    if (out.format != "interstitial" && out.format != "rewarded" && out.format != "banner") {
      r.Fail(where + ".format", "must be interstitial, rewarded or banner");
    }
  }
  if (doc.contains("result")) out.error = ResultCode(r, doc["result"], where + ".result", "fill");
  if (doc.contains("latency")) out.latency = r.Seconds(doc["latency"], where + ".latency");
  if (doc.contains("revenue")) out.revenue = Revenue(r, doc["revenue"], where + ".revenue");
  if (doc.contains("network")) out.network = r.Text(doc["network"], where + ".network");
}

// Works like ReadLoad, on top of the values already in out. "closed_after" has no default, so
// closedAfter stays empty unless this entry or the one it was copied from sets it.
void ReadShow(const Reader& r, const json& doc, const std::string& where,
              ServiceScenario::Mediation::ShowOutcome& out) {
  using Reward = ServiceScenario::Mediation::Reward;
  r.OnlyKnown(doc, where, {"display", "length", "closed_after", "click", "reward", "reward_delay"});
  if (doc.contains("display")) {
    out.displayError = ResultCode(r, doc["display"], where + ".display", "ok");
  }
  if (doc.contains("length")) out.length = r.Seconds(doc["length"], where + ".length");
  if (doc.contains("closed_after")) {
    out.closedAfter = r.Seconds(doc["closed_after"], where + ".closed_after");
  }
  if (doc.contains("click")) out.clicked = r.Flag(doc["click"], where + ".click");
  if (doc.contains("reward")) {
    const std::string reward = r.Text(doc["reward"], where + ".reward");
    if (reward == "before_hidden") {
      out.reward = Reward::BeforeHidden;
    } else if (reward == "after_hidden") {
      out.reward = Reward::AfterHidden;
    } else if (reward == "none") {
      out.reward = Reward::None;
    } else {
      r.Fail(where + ".reward", "must be before_hidden, after_hidden or none");
    }
  }
  // Accepted with any "reward" value, and stored even when the reward is not AfterHidden.
  if (doc.contains("reward_delay")) {
    out.rewardDelay = r.Seconds(doc["reward_delay"], where + ".reward_delay");
  }
}

// The banner has one set of values and no scripted list, so what is missing from doc falls back to
// the struct's defaults and not to "load".
void ReadBanner(const Reader& r, const json& doc, ServiceScenario::Mediation::Banner& out) {
  const std::string where = "mediation.banner";
  r.OnlyKnown(doc, where, {"result", "latency", "revenue", "refresh", "network", "expand"});
  if (doc.contains("result")) out.error = ResultCode(r, doc["result"], where + ".result", "fill");
  if (doc.contains("latency")) out.latency = r.Seconds(doc["latency"], where + ".latency");
  if (doc.contains("revenue")) out.revenue = Revenue(r, doc["revenue"], where + ".revenue");
  if (doc.contains("refresh")) out.refresh = r.Seconds(doc["refresh"], where + ".refresh");
  if (doc.contains("network")) out.network = r.Text(doc["network"], where + ".network");
  if (doc.contains("expand")) {
    const json& list = doc["expand"];
    if (!list.is_array()) r.Fail(where + ".expand", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + ".expand[" + std::to_string(i) + "]";
      r.OnlyKnown(list[i], at, {"at", "for"});
      if (!list[i].contains("at") || !list[i].contains("for"))
        r.Fail(at, "needs \"at\" and \"for\"");
      // Both numbers are seconds and go in as start, then duration: { "at": 5, "for": 3 } is
      // stored as (5, 3), not as (5, 8).
      out.expansions.emplace_back(r.Seconds(list[i]["at"], at + ".at"),
                                  r.Seconds(list[i]["for"], at + ".for"));
    }
  }
}

void ReadMediation(const Reader& r, const json& doc, ServiceScenario::Mediation& out) {
  r.OnlyKnown(doc, "mediation",
              {"init_delay", "ready_seconds", "load", "loads", "show", "shows", "banner"});
  if (doc.contains("init_delay"))
    out.initDelay = r.Seconds(doc["init_delay"], "mediation.init_delay");
  if (doc.contains("ready_seconds")) {
    out.readySeconds = r.Seconds(doc["ready_seconds"], "mediation.ready_seconds");
  }
  // Has to come before "loads", whose entries copy out.load.
  if (doc.contains("load")) ReadLoad(r, doc["load"], "mediation.load", false, out.load);
  if (doc.contains("loads")) {
    const json& list = doc["loads"];
    if (!list.is_array()) r.Fail("mediation.loads", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Starts from the general load, so an entry states just its differences. With "load" giving
      // latency 2 and revenue 0.01, the entry { "result": 204 } ends up with error 204, latency 2
      // and revenue 0.01. An entry can return to success with "fill" when the general load fails.
      ServiceScenario::Mediation::LoadOutcome load = out.load;
      // The two selectors are not inherited: an entry that names neither applies to any unit and
      // any format.
      load.unit.clear();
      load.format.clear();
      ReadLoad(r, list[i], "mediation.loads[" + std::to_string(i) + "]", true, load);
      out.loads.push_back(std::move(load));
    }
  }
  if (doc.contains("show")) ReadShow(r, doc["show"], "mediation.show", out.show);
  if (doc.contains("shows")) {
    const json& list = doc["shows"];
    if (!list.is_array()) r.Fail("mediation.shows", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Same inheritance as for loads, which is why "show" is read above: after "show" with length
      // 10, the entry { "click": true } still lasts 10 seconds.
      ServiceScenario::Mediation::ShowOutcome show = out.show;
      ReadShow(r, list[i], "mediation.shows[" + std::to_string(i) + "]", show);
      out.shows.push_back(show);
    }
  }
  if (doc.contains("banner")) ReadBanner(r, doc["banner"], out.banner);
}

void ReadAnswer(const Reader& r, const json& doc, const std::string& where,
                ServiceScenario::Insights::Answer& out) {
  using Kind = ServiceScenario::Insights::Answer::Kind;
  r.OnlyKnown(doc, where, {"floor", "latency", "timeout", "none"});
  // Counts the kinds by presence, not by value, so { "floor": 0.004, "none": false } already fails
  // as naming two. Zero is allowed and leaves the kind that out came with.
  const int kinds = static_cast<int>(doc.contains("floor")) +
                    static_cast<int>(doc.contains("timeout")) +
                    static_cast<int>(doc.contains("none"));
  if (kinds > 1) r.Fail(where, "takes only one of \"floor\", \"timeout\" and \"none\"");
  if (doc.contains("floor")) {
    out.kind = Kind::Floor;
    out.floor = Revenue(r, doc["floor"], where + ".floor");
  }
  if (doc.contains("timeout")) {
    // The member is a marker for the kind. False is refused instead of being taken as absent,
    // since it would not say which kind is meant instead.
    if (!r.Flag(doc["timeout"], where + ".timeout")) r.Fail(where + ".timeout", "can only be true");
    out.kind = Kind::Timeout;
  }
  if (doc.contains("none")) {
    if (!r.Flag(doc["none"], where + ".none")) r.Fail(where + ".none", "can only be true");
    out.kind = Kind::None;
  }
  if (doc.contains("latency")) out.latency = r.Seconds(doc["latency"], where + ".latency");
}

void ReadInsights(const Reader& r, const json& doc, ServiceScenario::Insights& out) {
  r.OnlyKnown(doc, "insights", {"answer", "answers"});
  if (doc.contains("answer")) ReadAnswer(r, doc["answer"], "insights.answer", out.answer);
  if (doc.contains("answers")) {
    const json& list = doc["answers"];
    if (!list.is_array()) r.Fail("insights.answers", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Copies the general answer, so that must be read first. If it has floor 0.002 and latency
      // 0.5, { "timeout": true } gives kind Timeout with latency 0.5, and { "latency": 1 } gives
      // floor 0.002 after 1 second.
      ServiceScenario::Insights::Answer answer = out.answer;
      ReadAnswer(r, list[i], "insights.answers[" + std::to_string(i) + "]", answer);
      out.answers.push_back(answer);
    }
  }
}

void ReadStoreReview(const Reader& r, const json& doc, ServiceScenario::StoreReview& out) {
  r.OnlyKnown(doc, "store_review", {"request", "launch"});
  // Shared by both fields, which accept the same names. An unknown name is an error; a missing
  // field keeps NoError.
  const auto code = [&r](const json& value, const std::string& field) {
    const std::string name = r.Text(value, field);
    const std::optional<ReviewErrorCode> found = ReviewErrorFromName(name);
    if (!found) r.Fail(field, "no review error code \"" + name + "\"");
    return *found;
  };
  if (doc.contains("request")) out.request = code(doc["request"], "store_review.request");
  if (doc.contains("launch")) out.launch = code(doc["launch"], "store_review.launch");
}

}  // namespace

// The codes are also spelled out in the error message of ResultCode, so a change to this list must
// be made there too. 0 is not among them, because it is the stored form of success.
bool IsMediationErrorCode(int code) {
  switch (code) {
    case 204:
    case -1:
    case -23:
    case -24:
    case -1000:
    case -1001:
    case -1009:
    case -5001:
    case -5603:
      return true;
    default:
      return false;
  }
}

// An empty object is valid and yields the defaults throughout. source is used for error messages
// alone and is viewed, not copied, until the function returns.
ServiceScenario ParseServiceScenario(const nlohmann::json& doc, std::string_view source) {
  const Reader r(source);
  r.OnlyKnown(
      doc, "",
      {"latency", "worker_thread", "dependency_status", "local_time", "remote_config", "messaging",
       "attribution", "notifications", "network", "mediation", "insights", "store_review"});
  ServiceScenario out;
  if (doc.contains("latency")) out.latency = r.Seconds(doc["latency"], "latency");
  if (doc.contains("worker_thread"))
    out.workerThread = r.Flag(doc["worker_thread"], "worker_thread");
  if (doc.contains("dependency_status")) {
    const std::string name = r.Text(doc["dependency_status"], "dependency_status");
    const std::optional<DependencyStatus> status = DependencyStatusFromName(name);
    // The lookup gives an empty optional for an unknown name, so this test must come before the
    // dereference below.
    if (!status) r.Fail("dependency_status", "no status \"" + name + "\"");
    out.dependencies = *status;
  }
  if (doc.contains("local_time")) {
    const std::string text = r.Text(doc["local_time"], "local_time");
    // The parser's empty result would look the same as no "local_time" at all, so it is turned
    // into an error at once.
    out.localTime = ParseLocalDateTime(text);
    if (!out.localTime) r.Fail("local_time", "must be a date and time like 2026-12-27T23:59:00");
  }
  if (doc.contains("remote_config")) ReadRemoteConfig(r, doc["remote_config"], out.remoteConfig);
  if (doc.contains("messaging")) ReadMessaging(r, doc["messaging"], out.messaging);
  if (doc.contains("attribution")) ReadAttribution(r, doc["attribution"], out.attribution);
  if (doc.contains("notifications")) {
    ReadNotifications(r, doc["notifications"], out.notifications);
  }
  // A section with a single field, checked here in the same way as the larger ones: unknown keys
  // first, then the value.
  if (doc.contains("network")) {
    r.OnlyKnown(doc["network"], "network", {"online"});
    if (doc["network"].contains("online")) {
      out.network.online = r.Flag(doc["network"]["online"], "network.online");
    }
  }
  if (doc.contains("mediation")) ReadMediation(r, doc["mediation"], out.mediation);
  if (doc.contains("insights")) ReadInsights(r, doc["insights"], out.insights);
  if (doc.contains("store_review")) ReadStoreReview(r, doc["store_review"], out.storeReview);
  return out;
}

// The path serves as the name in errors from both steps, reading and parsing. The temporary string
// lives until the whole call ends, so the view the parser keeps stays valid.
ServiceScenario LoadServiceScenario(const std::filesystem::path& file) {
  return ParseServiceScenario(eng::ReadJsonFile(file, file.string()), file.string());
}

}  // namespace platform
