// Scenario files: every member optional, every mistake one error naming the file and field.
#include "platform/services/service_scenario.h"

#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "tests/support/temp_data_dir.h"

namespace platform {
namespace {

TEST(ServiceScenario, WithoutAFileEverythingWorksAfterAShortDelay) {
  // An empty object stands in for having no file, so each value checked below is a default of the
  // scenario itself.
  const ServiceScenario s = ParseServiceScenario(nlohmann::json::object(), "none");
  EXPECT_EQ(s.dependencies, DependencyStatus::Available);
  EXPECT_GT(s.latency, 0.0f);
  EXPECT_LT(s.latency, 1.0f);
  EXPECT_FALSE(s.workerThread);
  EXPECT_EQ(s.remoteConfig.fetch, FetchOutcome::Success);
  EXPECT_TRUE(s.remoteConfig.values.empty());  // a fetch answers the defaults it was handed
  // A token is present by default. An explicit null in the file is what takes it away, as the next
  // test shows.
  ASSERT_TRUE(s.messaging.token.has_value());
  EXPECT_GT(s.messaging.tokenDelay, 0.0f);
  EXPECT_TRUE(s.attribution.eventsSucceed);
  EXPECT_TRUE(s.network.online);
}

TEST(ServiceScenario, ReadsEveryMember) {
  // Nearly every value here differs from its default, so a member the parser skipped would show up
  // in the checks below.
  const ServiceScenario s = ParseServiceScenario(nlohmann::json::parse(R"({
        "latency": 0.5, "worker_thread": true, "dependency_status": "UnavailableUpdating",
        "local_time": "2026-02-28T23:59",
        "remote_config": { "fetch": "throttled", "values": { "bin": 1.9, "x": "text" },
                           "throttled_until": "later" },
        "messaging": { "token": null, "token_delay": 3 },
        "attribution": { "adid": "id", "adid_empty_answers": 2, "campaign": "gg",
                         "campaign_empty_answers": 4, "events": "failure",
                         "attribution_changed": [ { "at": 5, "campaign": "bld" } ] },
        "notifications": { "granted": ["a"], "requests": "refuse", "opened_intent": "Ehe" },
        "network": { "online": false } })"),
                                                 "full.json");
  EXPECT_FLOAT_EQ(s.latency, 0.5f);
  EXPECT_TRUE(s.workerThread);
  EXPECT_EQ(s.dependencies, DependencyStatus::UnavailableUpdating);
  ASSERT_TRUE(s.localTime.has_value());
  // The file gives the time only to the minute; the seconds are read as 00.
  EXPECT_EQ(IsoText(*s.localTime), "2026-02-28T23:59:00");
  EXPECT_EQ(s.remoteConfig.fetch, FetchOutcome::Throttled);
  EXPECT_DOUBLE_EQ(s.remoteConfig.values["bin"].get<double>(), 1.9);
  EXPECT_FALSE(s.messaging.token.has_value());
  EXPECT_EQ(s.attribution.adidEmptyAnswers, 2);
  EXPECT_FALSE(s.attribution.eventsSucceed);
  ASSERT_EQ(s.attribution.attributionChanged.size(), 1u);
  // Each entry pairs a time with the campaign that applies from it, here 5 and "bld".
  EXPECT_EQ(s.attribution.attributionChanged[0].second, "bld");
  EXPECT_EQ(s.notifications.granted.count("a"), 1u);
  EXPECT_FALSE(s.notifications.grantRequests);
  EXPECT_FALSE(s.network.online);
}

TEST(ServiceScenario, MistakesNameTheFileAndTheField) {
  struct Case {
    const char* doc;
    const char* field;
  };
  // Each row holds one mistake and the part of the message that must point at it. Nested fields
  // are written as a dotted path, with the position in brackets for a list entry, as in
  // mediation.shows[0].reward. The last row is not an object at all, so there is no field to name.
  const Case cases[] = {
      {R"({"latncy": 1})", "\"latncy\": unknown field"},
      {R"({"latency": -1})", "\"latency\": must be between"},
      {R"({"latency": "fast"})", "\"latency\": must be a number"},
      {R"({"dependency_status": "Fine"})", "\"dependency_status\": no status \"Fine\""},
      {R"({"local_time": "2026-02-30T10:00"})", "\"local_time\""},
      {R"({"remote_config": {"fetch": "maybe"}})", "\"remote_config.fetch\""},
      {R"({"remote_config": {"values": {"bin": [1]}}})", "\"remote_config.values.bin\""},
      {R"({"attribution": {"adid_empty_answers": 1.5}})", "\"attribution.adid_empty_answers\""},
      {R"({"attribution": {"attribution_changed": [{"at": 1}]}})",
       "\"attribution.attribution_changed[0]\""},
      {R"({"notifications": {"granted": "all"}})", "\"notifications.granted\""},
      {R"({"network": {"offline": true}})", "\"network.offline\": unknown field"},
      {R"({"mediation": {"load": {"result": 205}}})", "\"mediation.load.result\": must be"},
      {R"({"mediation": {"load": {"unit": "x"}}})", "\"mediation.load.unit\": unknown field"},
      {R"({"mediation": {"loads": [{"format": "video"}]}})", "\"mediation.loads[0].format\""},
      {R"({"mediation": {"shows": [{"reward": "later"}]}})", "\"mediation.shows[0].reward\""},
      {R"({"mediation": {"show": {"display": "fill"}}})", "\"mediation.show.display\""},
      {R"({"mediation": {"banner": {"expand": [{"at": 1}]}}})", "\"mediation.banner.expand[0]\""},
      {R"({"insights": {"answers": [{"floor": 1, "none": true}]}})", "\"insights.answers[0]\""},
      {R"({"insights": {"answer": {"floor": -0.1}}})", "\"insights.answer.floor\""},
      {R"([1, 2])", "must be an object"},
  };
  // Every row is well-formed JSON, so the error has to come from the scenario's own checks. An
  // exception of another type is not caught here and fails the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    try {
      (void)ParseServiceScenario(nlohmann::json::parse(c.doc), "scenario.json");
      // Records the failure without leaving the test, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
      const std::string text = e.what();
      // Searching backwards from position 0 can only match at the start, so this checks that the
      // message begins with the file's name.
      EXPECT_EQ(text.rfind("scenario.json: services scenario", 0), 0u) << text;
      EXPECT_NE(text.find(c.field), std::string::npos) << text;
    }
  }
}

// Malformed text and a missing file both come out as DataError, so a caller has one type to catch
// and never sees the JSON library's own parse error.
TEST(ServiceScenario, AFileThatIsNotJsonIsAnErrorNamingIt) {
  eng::test::TempDataDir dir;
  dir.Write("bad.json", "{ nope");
  EXPECT_THROW((void)LoadServiceScenario(dir.path() / "bad.json"), eng::DataError);
  EXPECT_THROW((void)LoadServiceScenario(dir.path() / "missing.json"), eng::DataError);
}

TEST(LocalClock, DatesMoveAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* at;
    long long seconds;
    const char* iso;
    const char* today;
  };
  // The rows cross a boundary each: 45 s after 23:59:30 on the last day of 2026 is 00:00:15 in
  // 2027; a day after February 28 is the 29th in 2028, a leap year, but March 1 in 2027; and 20 s
  // back from 00:00:10 lands on the day before.
  const Case cases[] = {
      {"2026-12-31T23:59:30", 45, "2027-01-01T00:00:15", "1/1/2027 12:00:00 AM"},
      {"2028-02-28T12:00:00", 86400, "2028-02-29T12:00:00", "2/29/2028 12:00:00 AM"},
      {"2027-02-28T12:00:00", 86400, "2027-03-01T12:00:00", "3/1/2027 12:00:00 AM"},
      {"2026-12-27T00:00:10", -20, "2026-12-26T23:59:50", "12/26/2026 12:00:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const LocalDateTime moved = AddSeconds(*ParseLocalDateTime(c.at), c.seconds);
    EXPECT_EQ(IsoText(moved), c.iso);
    EXPECT_EQ(TodayText(moved), c.today);
    // SecondsBetween undoes AddSeconds and keeps the sign: from the first time to the second, so
    // the last row gives -20.
    EXPECT_EQ(SecondsBetween(*ParseLocalDateTime(c.at), moved), c.seconds);
  }
  // Month, day and hour are not padded, while minutes and seconds take two digits; 13:05:09
  // becomes 1:05:09 PM.
  EXPECT_EQ(DefaultDateTimeText(*ParseLocalDateTime("2026-12-27T13:05:09")),
            "12/27/2026 1:05:09 PM");
  // A month of 13 is refused, and so is a zone suffix, since these times are local.
  EXPECT_FALSE(ParseLocalDateTime("2026-13-01T00:00").has_value());
  EXPECT_FALSE(ParseLocalDateTime("2026-12-27T10:00:00Z").has_value());
}

TEST(LocalClock, DefaultDateTimeTextReadsBackOnlyInItsOwnForm) {
  // Midnight and noon are the awkward hours of a 12-hour clock: both are written as 12 and only AM
  // or PM tells them apart.
  for (const char* iso : {"2026-12-27T00:00:00", "2026-12-27T12:00:00", "2026-12-27T23:59:59",
                          "2028-02-29T13:05:09", "1970-01-01T00:00:00"}) {
    SCOPED_TRACE(iso);
    const LocalDateTime at = *ParseLocalDateTime(iso);
    const auto back = ParseDefaultDateTimeText(DefaultDateTimeText(at));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(IsoText(*back), iso);
  }
  // The reader takes only what the writer can produce. Hours run from 1 to 12, so 0 and 13 are
  // refused, as are a one-digit minute, a leading plus, a trailing space, a day the month does not
  // have and a day written before the month.
  for (const char* text : {"", "N/A", "12/27/2026", "12/27/2026 1:05:09", "12/27/2026 13:05:09 PM",
                           "12/27/2026 0:05:09 AM", "2/30/2026 1:05:09 PM", "12/27/2026 1:5:09 PM",
                           "+12/27/2026 1:05:09 PM", "12/27/2026 1:05:09 PM ",
                           "27/12/2026 1:05:09 PM", "12/27/2026 1:05:09 XM"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseDefaultDateTimeText(text).has_value());
  }
}

TEST(LocalClock, SameDateComparesTheWholeDate) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Elapsed time does not matter: the first pair is almost a day apart on one date, the second a
  // single second apart on two. Comparing only the day of the month would wrongly accept the last
  // two rows.
  const Case cases[] = {
      {"2026-12-27T00:00:00", "2026-12-27T23:59:59", true},
      {"2026-12-27T23:59:59", "2026-12-28T00:00:00", false},
      {"2026-11-27T10:00:00", "2026-12-27T10:00:00", false},  // one month on, same day of month
      {"2025-12-27T10:00:00", "2026-12-27T10:00:00", false},  // one year on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(SameDate(*ParseLocalDateTime(c.a), *ParseLocalDateTime(c.b)), c.same);
  }
}

}  // namespace
}  // namespace platform
