/*
 * Checks which debugger calls reach the engine log at a configured level, how tags are written,
 * and how the settings asset behind that level is looked up. The tests point a fresh world at an
 * asset directory, make the calls and compare the captured log lines. Any settings asset is
 * written before the directory is handed to the world, and because settings belong to the world,
 * no test sees another's level.
 */
#include "sdk/core/logging/debugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/logging/ad_debugger.h"
#include "sdk/core/settings/quarlo_setting.h"
#include "tests/sdk/core/test_support.h"

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The level goes between the quotes as it is, so it has to be a name that needs no JSON escaping.
std::string SettingJson(const char* level) {
  return std::string(R"({"type": "Quarlo.QuarloSetting", "name": "QuarloSetting", )") +
         R"("fields": {"logLevel": ")" + level + R"("}})";
}

// The four calls, each with its level's name as message.
void LogAllFour(eng::World& world) {
  Debugger::LogError(world, "Error");
  Debugger::LogWarning(world, "Warning");
  Debugger::LogInfo(world, "Info");
  Debugger::LogSilly(world, "Silly");
}

// Keeps the order of the lines but drops their levels, for tests that compare only the wording.
std::vector<std::string> Texts(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const eng::LogLine& line : log.Lines()) out.push_back(line.text);
  return out;
}

struct LevelCase {
  const char* label;
  const char* assetLevel;  // nullptr: no settings asset
  std::vector<std::string> written;
};

class DebuggerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DebuggerLevelTest, WritesWhatTheConfiguredLevelAllows) {
  const LevelCase& c = GetParam();
  eng::World world;
  AssetDir assets;
  // The asset lies in a subdirectory here and at the top of the directory in the tests below; the
  // lookup has to find both.
  if (c.assetLevel) assets.Write("core/QuarloSetting.json", SettingJson(c.assetLevel));
  assets.Use(world);  // settings are the world's data
  eng::LogCapture log;

  LogAllFour(world);
  // Without an asset the list holds no "Failed to get instance" line, so the debugger must fall
  // back to Info without the lookup that logs a miss.
  EXPECT_EQ(Texts(log), c.written);
}

// Each level lets through itself and the more severe ones. The label becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, DebuggerLevelTest,
    ::testing::Values(LevelCase{"NoAssetMeansInfo", nullptr, {"Error", "Warning", "Info"}},
                      LevelCase{"AssetError", "Error", {"Error"}},
                      LevelCase{"AssetWarning", "Warning", {"Error", "Warning"}},
                      LevelCase{"AssetSilly", "Silly", {"Error", "Warning", "Info", "Silly"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DebuggerTest, EachLevelGoesToItsEngineLog) {
  eng::World world;
  AssetDir assets;
  assets.Write("QuarloSetting.json", SettingJson("Silly"));
  assets.Use(world);
  eng::LogCapture log;
  LogAllFour(world);
  std::vector<eng::LogLevel> levels;
  for (const eng::LogLine& line : log.Lines()) levels.push_back(line.level);
  // Silly has no engine level of its own and is written as Info, which is why Info appears twice.
  EXPECT_THAT(levels, ElementsAre(eng::LogLevel::Error, eng::LogLevel::Warning, eng::LogLevel::Info,
                                  eng::LogLevel::Info));
}

TEST(DebuggerTest, TagGoesInBracketsBeforeTheMessage) {
  eng::World world;
  AssetDir assets;
  assets.Use(world);
  eng::LogCapture log;
  Debugger::LogInfo(world, "Init", "Adjust");
  Debugger::LogError(world, "no tag");
  // An empty tag is not the same as no tag: the brackets are still written.
  Debugger::LogWarning(world, "empty tag", "");
  AdDebugger::LogError(world, "load failed");
  EXPECT_THAT(Texts(log),
              ElementsAre("[Adjust] Init", "no tag", "[] empty tag", "[Ads] load failed"));
}

TEST(ScriptableSettingTest, MissingAssetIsLoggedAtEveryInstanceCallButNotByIsExist) {
  eng::World world;  // the settings are its data set's
  AssetDir assets;
  assets.Use(world);
  eng::LogCapture log;

  // IsExist is asked first, while the log is still empty, to show that it reports a miss without a
  // line.
  EXPECT_FALSE(ScriptableSetting<QuarloSetting>::IsExist(world));
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(ScriptableSetting<QuarloSetting>::Instance(world), nullptr);
  EXPECT_EQ(ScriptableSetting<QuarloSetting>::Instance(world), nullptr);
  EXPECT_THAT(LinesAt(log, eng::LogLevel::Info),
              ElementsAre("Failed to get instance of QuarloSetting",
                          "Failed to get instance of QuarloSetting"));
  // The check above looks at Info lines only; the total shows that nothing was logged at another
  // level.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ScriptableSettingTest, PresentAssetIsOneInstanceForTheRun) {
  eng::World world;
  AssetDir assets;
  assets.Write("QuarloSetting.json", SettingJson("Warning"));
  assets.Use(world);

  QuarloSetting* setting = ScriptableSetting<QuarloSetting>::Instance(world);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->LogLevel(), ELogLevel::Warning);
  // The setting class and the template it is reached through must share one instance, not load one
  // each.
  EXPECT_EQ(QuarloSetting::Instance(world), setting);
  EXPECT_TRUE(QuarloSetting::IsExist(world));
}

TEST(ScriptableSettingTest, AssetWithoutALevelLogsErrorsOnly) {
  eng::World world;
  AssetDir assets;
  assets.Write("QuarloSetting.json",
               R"({"type": "Quarlo.QuarloSetting", "name": "QuarloSetting"})");
  assets.Use(world);
  eng::LogCapture log;

  LogAllFour(world);
  // An asset that lacks the field counts as Error, which is stricter than the Info used when there
  // is no asset at all.
  EXPECT_THAT(Texts(log), ElementsAre("Error"));
}

}  // namespace
}  // namespace quarlo::test
