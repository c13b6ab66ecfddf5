// Esc is the desktop's back key: in the game scene each press closes the panel on top, the
// graphics screen and its popup over the settings panel among them, until play comes back. A
// layer Esc cannot close holds a keyboard player behind a stopped game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/city_session.h"
#include "app/desktop_input.h"
#include "app/key_bindings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/prefs/device.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/foundation/scene/time_manager.h"
#include "tests/support/temp_data_dir.h"

namespace app {
namespace {

constexpr const char* kSettings = "UIShell/SettingsPanel";
constexpr const char* kGraphics = "UIShell/GraphicSettings";
constexpr const char* kConfirm = "UIShell/GraphicSettings/Panel/Confirm";

struct Case {
  const char* name;
  std::vector<const char*> opened;  // clicked in order
  std::vector<const char*> layers;  // what is up then, the top first: each Esc closes one
};

TEST(BackKey, EachPressClosesThePanelOnTopUntilPlayComesBack) {
  const Case cases[] = {
      {"the settings panel", {"HUD/Settings"}, {kSettings}},
      {"the graphics screen over it",
       {"HUD/Settings", "UIShell/SettingsPanel/Panel/Graphics"},
       {kGraphics, kSettings}},
      {"the popup after applying",
       {"HUD/Settings", "UIShell/SettingsPanel/Panel/Graphics",
        "UIShell/GraphicSettings/Panel/Apply"},
       {kConfirm, kGraphics, kSettings}},
  };
  const KeyBindings bindings =
      KeyBindings::Load(std::filesystem::path(SF_TEST_DATA_DIR) / "config" / "bindings.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::LogCapture quiet;
    const eng::test::TempDataDir dir;
    CitySession city(SF_TEST_DATA_DIR, dir.path(), false);
    // A machine that offers the graphics screen
    eng::Device::OverrideSystemMemoryMb(city.world(), 8192);
    eng::Prefs::SetInt(city.world(), "LOGIN7DAY_COUNT", 7);  // no login popup over the city
    ASSERT_NE(city.StepUntilHero(30), nullptr);
    eng::UiTestDriver ui(city.world(), [&city] { city.Step(); });
    for (const char* control : c.opened) ASSERT_TRUE(ui.Click(control)) << control;
    const auto shown = [&ui](const char* path) {
      const eng::GameObject* o = ui.Find(path);
      return o && o->activeInHierarchy();
    };
    for (const char* layer : c.layers) ASSERT_TRUE(shown(layer)) << layer;
    const game::TimeManager* time = game::TimeManager::instance(city.world());
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(time->pause);

    DesktopInput keys(bindings, false);
    for (std::size_t k = 0; k < c.layers.size(); ++k) {
      keys.Key(city.world().input(), eng::Key::Escape, true, false);
      city.Step();
      keys.Key(city.world().input(), eng::Key::Escape, false, false);
      for (int i = 0; i < 3; ++i) city.Step();
      // The settings panel closes behind the interstitial that follows it.
      const bool last = k + 1 == c.layers.size();
      for (int i = 0; last && i < 60 * 30 && shown(c.layers[k]); ++i) city.Step();
      EXPECT_FALSE(shown(c.layers[k])) << "Esc number " << k + 1 << " left " << c.layers[k];
      for (std::size_t below = k + 1; below < c.layers.size(); ++below) {
        EXPECT_TRUE(shown(c.layers[below])) << "one Esc closed " << c.layers[below] << " too";
      }
    }
    EXPECT_FALSE(time->pause) << "play did not come back";
    eng::Device::OverrideSystemMemoryMb(city.world(), std::nullopt);
  }
}

}  // namespace
}  // namespace app
