// A headless run of the game starts the ad network from the loading scene: both full-screen
// formats load and fill on mediation, the loaders write their status lines, and the banner the
// save data asks for is created and shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Reads the journal as one JSON value per line and keeps the mediation entries in file order,
// which the order checks in the test rely on. A missing journal reads as empty text and gives an
// empty vector.
std::vector<nlohmann::json> Mediation(const fs::path& journal) {
  std::vector<nlohmann::json> out;
  std::istringstream text(ReadText(journal));
  for (std::string line; std::getline(text, line);) {
    // The false turns parse exceptions off: a line that isn't valid JSON comes back discarded and
    // is skipped instead of ending the test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j["service"] == "mediation") out.push_back(std::move(j));
  }
  return out;
}

TEST(AdsRun, BothFormatsFillOnBothUnitsAndTheBannerShowsAfterLoading) {
  TempDataDir dir;
  fs::create_directories(dir.path() / "save");
  const std::vector<std::string> args = {
      "--headless", "--data-dir", SF_TEST_DATA_DIR, "--save-dir", (dir.path() / "save").string(),
      "--seconds",  "12"};
  ASSERT_EQ(RunProgram(args, dir.path() / "log.txt"), 0) << ReadText(dir.path() / "log.txt");

  // Sets, so a unit that loads twice still counts once: two loads of the same unit leave a size of
  // 1 and fail the check for 2.
  std::map<std::string, std::set<std::string>> filledUnits;  // format: units
  std::vector<std::string> calls;
  for (const nlohmann::json& j : Mediation(dir.path() / "save" / "services.jsonl")) {
    calls.push_back(j["call"].get<std::string>());
    if (j["call"] == "loaded") {
      EXPECT_GT(j["revenue"].get<double>(), 0) << j;
      filledUnits[j["format"].get<std::string>()].insert(j["ad_unit_id"].get<std::string>());
    }
  }
  EXPECT_EQ(filledUnits["interstitial"].size(), 2u) << "the dynamic and the default unit";
  EXPECT_EQ(filledUnits["rewarded"].size(), 2u);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "set_test_devices");
  // The index of a call's first entry, or calls.size() when it was never made. The checks below
  // therefore chain: show_banner under the size proves it is there, and the two before it then
  // prove the same for create_banner and initialize_sdk.
  const auto at = [&calls](const char* call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  EXPECT_LT(at("initialize_sdk"), at("create_banner"));
  EXPECT_LT(at("create_banner"), at("show_banner")) << "the save data's start-up request";
  EXPECT_LT(at("show_banner"), static_cast<long>(calls.size()));

  const std::string log = ReadText(dir.path() / "log.txt");
  for (const char* line :
       {"NeftaPluginMAX Interstitial: Loaded ", "NeftaPluginMAX RewardedVideo: Loaded ",
        "CreateBannerNormal", "OnBannerDisplayed"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace eng::test
