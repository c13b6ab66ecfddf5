// The developer console as the whole game builds it: every package's page is found without being
// listed anywhere, in the order the packages declare them, and the ad package's page opens its
// debug panel from the shipped template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/ui/ui_test_driver.h"
#include "sdk/ads/debugger/panel_ad_max_debugger.h"
#include "sdk/core/console/canvas_sdk_debugger.h"
#include "sdk/core/console/sdk_debugger.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class ConsolePagesTest : public WorldFixture {
 protected:
  void SetUp() override {
    quarlo::ServiceLocator::ResetStatics(world());
    Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
  }

  std::vector<std::string> PageTitles() {
    std::vector<std::string> titles;
    const quarlo::CanvasSdkDebugger* console = quarlo::CanvasSdkDebugger::instance(world());
    if (!console || !console->categoryGrid.Get()) return titles;
    for (const Transform* child : console->categoryGrid.Get()->transform().children()) {
      titles.push_back(child->gameObject().name());
    }
    return titles;
  }
};

TEST_F(ConsolePagesTest, EveryPackagesPageIsFoundInDeclarationOrder) {
  quarlo::SdkDebugger::Show(world());
  Step();
  EXPECT_THAT(PageTitles(), ElementsAre("AdService", "Ad Max Debugger", "Adjust Debugger"));
}

TEST_F(ConsolePagesTest, TheAdPagesButtonOpensTheDebugPanel) {
  quarlo::SdkDebugger::Show(world());
  Step();
  UiTestDriver driver(world(), [this] { Step(); });
  ASSERT_TRUE(
      driver.Click("CanvasSdkDebugger/Pages/Content/Ad Max Debugger/Grid/Show Debugger Panel"));
  Step();
  bool found = false;
  for (const GameObject* root : world().activeScene().roots()) {
    found = found || root->GetComponent<quarlo::advertisement::max::PanelAdMaxDebugger>();
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace eng::test
