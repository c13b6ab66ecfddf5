// The core package's settings asset as the game ships it: found at once, so no start writes the
// missing-asset line, the console's check of it passes and the package logs at its usual level.
#include <gtest/gtest.h>

#include "engine/data/assets.h"
#include "sdk/core/console/core_validators.h"
#include "sdk/core/logging/debugger.h"
#include "sdk/core/settings/quarlo_setting.h"
#include "tests/support/world_fixture.h"

namespace app {
namespace {

using ShippedSettingsTest = eng::test::WorldFixture;

TEST_F(ShippedSettingsTest, TheCoreSettingShipsAndTheConsoleCheckPasses) {
  eng::Assets::SetDataDir(world(), SF_TEST_DATA_DIR);
  ASSERT_TRUE(quarlo::ScriptableSetting<quarlo::QuarloSetting>::IsExist(world()));
  const quarlo::QuarloSetting* setting = quarlo::QuarloSetting::Instance(world());
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->LogLevel(), quarlo::ELogLevel::Info);
  EXPECT_TRUE(quarlo::QuarloSettingValidator().IsValid(world()));
  EXPECT_FALSE(log().Contains("Failed to get instance of")) << log().Lines().front().text;

  // At that level the package's info lines are written and its silly ones are not.
  log().Clear();
  quarlo::Debugger::LogInfo(world(), "Init", "Adjust");
  quarlo::Debugger::LogSilly(world(), "every frame");
  ASSERT_EQ(log().Lines().size(), 1u);
  EXPECT_EQ(log().Lines()[0].text, "[Adjust] Init");
}

}  // namespace
}  // namespace app
