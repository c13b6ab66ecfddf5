// The game repeats itself: the built program, run twice headless with one seed, one script and
// one data set, ends with every body in the same pose, the same report and the same save. Each
// run is a process of its own, so nothing one run leaves in memory can make the other agree.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Every row of every table of the save, as text, tables by name and rows sorted: the save's
// content, whatever order the store wrote its pages in.
std::string DumpSave(const fs::path& file) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    ADD_FAILURE() << "cannot open the save " << file;
    return {};
  }
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
  auto rows = [&](const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db.get());
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, c));
        row += std::to_string(sqlite3_column_type(stmt, c)) + ":";
        row.append(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
        row += '\x1f';
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return out;
  };
  std::string dump;
  for (const std::string& table :
       rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const std::string name = table.substr(2, table.size() - 3);  // "3:" ... '\x1f'
    std::vector<std::string> content = rows("SELECT * FROM \"" + name + "\"");
    std::sort(content.begin(), content.end());
    dump += "[" + name + "]\n";
    for (const std::string& row : content) dump += row + "\n";
  }
  return dump;
}

struct RunResult {
  int status = -1;
  nlohmann::json report;
  std::string save;
  std::string journal;
  std::string log;
};

// The install's id is drawn from the system's random source by design: each fresh save has its
// own. Everything else must repeat, so the id alone is blanked out.
std::string WithoutInstallId(std::string text, const std::string& id) {
  if (id.empty()) return text;
  for (std::size_t at = text.find(id); at != std::string::npos; at = text.find(id, at)) {
    text.replace(at, id.size(), "<install id>");
  }
  return text;
}

std::string InstallId(const std::string& save) {
  const std::string key =
      "3:sf.deviceId\x1f"
      "3:string\x1f"
      "3:";
  const std::size_t at = save.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size();
  return save.substr(from, save.find('\x1f', from) - from);
}

RunResult RunOnce(const fs::path& dir, const std::vector<std::string>& flags) {
  fs::create_directories(dir / "save");
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   SF_TEST_DATA_DIR,
                                   "--save-dir",
                                   (dir / "save").string(),
                                   "--report",
                                   (dir / "report.json").string()};
  args.insert(args.end(), flags.begin(), flags.end());
  RunResult r;
  r.status = RunProgram(args, dir / "log.txt");
  r.log = ReadText(dir / "log.txt");
  if (fs::exists(dir / "report.json")) {
    r.report = nlohmann::json::parse(ReadText(dir / "report.json"), nullptr, false);
  }
  r.save = DumpSave(dir / "save" / "prefs.sqlite");
  const std::string id = InstallId(r.save);
  r.save = WithoutInstallId(r.save, id);
  r.journal = WithoutInstallId(ReadText(dir / "save" / "services.jsonl"), id);
  // Wall-clock figures differ from run to run by nature; everything else must not.
  if (r.report.is_object()) {
    r.report.erase("realSeconds");
    r.report.erase("frameMs");
  }
  return r;
}

struct SeededRun {
  const char* name;
  std::vector<std::string> flags;
  int minObjects;  // what a run that really reached the scene holds at least
};

class Determinism : public ::testing::TestWithParam<SeededRun> {};

TEST_P(Determinism, TwoRunsEndTheSame) {
  const SeededRun& run = GetParam();
  TempDataDir dir;
  const RunResult first = RunOnce(dir.path() / "first", run.flags);
  const RunResult second = RunOnce(dir.path() / "second", run.flags);
  ASSERT_EQ(first.status, 0) << first.log;
  ASSERT_EQ(second.status, 0) << second.log;
  ASSERT_TRUE(first.report.is_object()) << first.log;
  ASSERT_TRUE(first.report.contains("poses")) << first.report.dump(2);
  EXPECT_GE(first.report["poses"]["objects"].get<int>(), run.minObjects);

  EXPECT_EQ(first.report["poses"], second.report["poses"]);
  EXPECT_EQ(first.report.dump(2), second.report.dump(2));
  EXPECT_FALSE(first.save.empty());
  EXPECT_EQ(first.save, second.save);
  EXPECT_EQ(first.journal, second.journal);
}

std::string Script(const char* relative) {
  return std::string(SF_TEST_SOURCE_DIR) + "/" + relative;
}

INSTANTIATE_TEST_SUITE_P(
    Program, Determinism,
    ::testing::Values(
        // The arena: the hero against the group of thugs, punching and dodging.
        SeededRun{"ArenaFight",
                  {"--scene", "arena", "--seed", "7", "--seconds", "10", "--script",
                   Script("tests/app/scripts/arena_fight.txt")},
                  10},
        // The city through the loading scene: the hero runs, swings, zips and fights the air.
        SeededRun{"CityRun",
                  {"--seed", "11", "--seconds", "20", "--script",
                   Script("tests/program/scripts/city_run.txt")},
                  100}),
    [](const ::testing::TestParamInfo<SeededRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
