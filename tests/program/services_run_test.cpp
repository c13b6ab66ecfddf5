// A headless run of the game writes what the phone's services were asked beside the save, and
// the report counts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Both tests launch the real program with a JSON services scenario, then judge it by its exit
// status and the files it leaves. This helper turns the journal, one JSON object per line, into
// values for the first test, which tallies them and compares the tallies with the run's report.
// Parsing is told not to throw, so a malformed line, even a blank one, fails the test with its
// text shown and reading carries on.
std::vector<nlohmann::json> JournalLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::istringstream text(ReadText(file));
  for (std::string line; std::getline(text, line);) {
    out.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(out.back().is_discarded()) << line;
  }
  return out;
}

TEST(ServicesRun, TheStartUpsCallsAreJournaledAndTheReportCountsThem) {
  TempDataDir dir;
  dir.Write("scenario.json", R"({ "remote_config": { "values": { "bin": 1.9 } },
                                  "messaging": { "token": "device-push-token-ab12" },
                                  "attribution": { "campaign": "gg_us" } })");
  fs::create_directories(dir.path() / "save");
  const std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         SF_TEST_DATA_DIR,
                                         "--save-dir",
                                         (dir.path() / "save").string(),
                                         "--seconds",
                                         "12",
                                         "--services",
                                         (dir.path() / "scenario.json").string(),
                                         "--report",
                                         (dir.path() / "report.json").string()};
  // Stops here on any other status, since every check below reads files this run leaves behind;
  // the log is printed to show why.
  ASSERT_EQ(RunProgram(args, dir.path() / "log.txt"), 0) << ReadText(dir.path() / "log.txt");

  const std::vector<nlohmann::json> lines = JournalLines(dir.path() / "save" / "services.jsonl");
  std::map<std::string, int> calls;
  // Starting from 0 also rules out a negative first time. Equal times pass, as several calls may
  // share one moment.
  double last = 0;
  for (const nlohmann::json& line : lines) {
    // The lines are const, and indexing a const JSON object by a key it lacks is undefined, so the
    // three keys must be proven first.
    ASSERT_TRUE(line.contains("t") && line.contains("service") && line.contains("call")) << line;
    EXPECT_GE(line["t"].get<double>(), last);
    last = line["t"].get<double>();
    // Keys join service and call with a dot, as in remote_config.fetch, the same form the report
    // uses for its counts.
    ++calls[line["service"].get<std::string>() + "." + line["call"].get<std::string>()];
  }
  for (const char* expected :
       {"analytics.set_user_id", "analytics.check_dependencies", "remote_config.set_defaults",
        "remote_config.fetch", "remote_config.activate", "messaging.get_token",
        "attribution.init_sdk", "attribution.get_adid", "attribution.get_attribution",
        "attribution.set_push_token", "notifications.register_channel",
        "notifications.send_notification_with_id"}) {
    // Exactly one: a call never made reads as 0 from the map and a repeated one as 2 or more, and
    // both fail.
    EXPECT_EQ(calls[expected], 1) << expected;
  }
  const std::string text = ReadText(dir.path() / "save" / "services.jsonl");
  // The push token must not appear readable in the journal. Of its 22 characters the first 18
  // become stars and the last four stay, enough to tell tokens apart. The raw text is searched, so
  // the match also depends on there being no space after the colon.
  EXPECT_EQ(text.find("device-push-token"), std::string::npos);
  EXPECT_NE(text.find("\"push_token\":\"******************ab12\""), std::string::npos) << text;
  EXPECT_EQ(ReadText(dir.path() / "log.txt").find("device-push-token"), std::string::npos);

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  ASSERT_TRUE(report.contains("services")) << report.dump(2);
  std::map<std::string, int> events;
  for (const nlohmann::json& line : lines) {
    if (line["call"] == "log_event") ++events[line["name"].get<std::string>()];
  }
  ASSERT_TRUE(report["services"]["events"].is_object());
  // Equal sizes, together with the matching count for each name below, mean the report holds no
  // event the journal lacks.
  EXPECT_EQ(report["services"]["events"].size(), events.size());
  for (const auto& [name, count] : events) {
    EXPECT_EQ(report["services"]["events"][name], count) << name;
  }
  for (const auto& [call, count] : calls) {
    EXPECT_EQ(report["services"]["calls"][call], count) << call;
  }
}

TEST(ServicesRun, ABadScenarioStopsTheRunNamingItsField) {
  TempDataDir dir;
  dir.Write("scenario.json", R"({ "remote_config": { "fetch": "sometimes" } })");
  // The frame limit keeps the run short should the scenario be accepted after all.
  const std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "5",
                                         "--save-dir",
                                         (dir.path() / "save").string(),
                                         "--services",
                                         (dir.path() / "scenario.json").string()};
  // Asking for 2 itself, not just a nonzero status, keeps a crash, which comes back as -1, from
  // passing as a refusal.
  EXPECT_EQ(RunProgram(args, dir.path() / "log.txt"), 2);
  const std::string log = ReadText(dir.path() / "log.txt");
  EXPECT_NE(log.find("scenario.json: services scenario, field \"remote_config.fetch\""),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace eng::test
