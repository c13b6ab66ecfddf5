// The ad package's console page and its debug panel, from the shipped template: the page's
// title and buttons, the panel's lists of single units, what each row shows and what a tap on it
// does in each state, and the panel's own buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/ui/ui_test_driver.h"
#include "sdk/ads/ad_unit/ad_unit_interstitial.h"
#include "sdk/ads/ad_unit/ad_unit_rewarded.h"
#include "sdk/ads/debugger/ad_max_debugger.h"
#include "sdk/ads/debugger/i_debugger_ad_providers.h"
#include "sdk/ads/debugger/panel_ad_max_debugger.h"
#include "sdk/ads/quarlo_ad_nefta.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace quarlo::advertisement::max::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = EAdUnitState;

// A single Ids() override satisfies both provider interfaces, so one registered object feeds the
// interstitial and the rewarded list with the same units. The tests fill the public vector
// directly.
class UnitsProvider final : public eng::Object,
                            public IDebuggerInterstitialProvider,
                            public IDebuggerRewardProvider {
  SF_TYPE(UnitsProvider)
  std::vector<std::shared_ptr<AdUnit>> Ids() override { return units; }

 public:
  std::vector<std::shared_ptr<AdUnit>> units;
};

class AdConsoleTest : public AdsFixture {
 protected:
  // The driver gets Step as a callback so that it can advance frames itself. The data directory is
  // set here, before a test body runs, because the panel is built from a template found there.
  AdConsoleTest() : driver_(world(), [this] { Step(); }) {
    eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
  }

  PanelAdMaxDebugger& OpenPanel() {
    PanelAdMaxDebugger* panel = PanelAdMaxDebugger::Show(world());
    EXPECT_NE(panel, nullptr);
    Step();  // the panel starts and fills its lists
    return *panel;
  }

  // Looks at direct children only and skips those without an AdUnitVisualizer. Child order is
  // kept, so rows[0] is the topmost row. The pointers are borrowed from the scene and die with the
  // panel.
  static std::vector<AdUnitVisualizer*> Rows(const eng::Ref<eng::RectTransform>& container) {
    std::vector<AdUnitVisualizer*> rows;
    for (const eng::Transform* child : container.Get()->transform().children()) {
      if (auto* row = child->gameObject().GetComponent<AdUnitVisualizer>()) rows.push_back(row);
    }
    return rows;
  }

  // Collects the text of error lines in log order. Tests compare the whole list, so an unexpected
  // extra error fails them as well.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : log().Lines()) {
      if (line.level == eng::LogLevel::Error) out.push_back(line.text);
    }
    return out;
  }
  // Panels live at the scene's root.
  int Panels() {
    // Only roots of the active scene are counted; a panel parented under another object would be
    // missed.
    int n = 0;
    for (const eng::GameObject* root : world().activeScene().roots()) {
      if (root->GetComponent<PanelAdMaxDebugger>()) ++n;
    }
    return n;
  }
  // The whole line must match, not a part of it: a line "Rewarded closed" would not satisfy
  // Logged("Rewarded").
  bool Logged(const std::string& text) {
    for (const eng::LogLine& line : log().Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }

  // The id and the identifier are set before Init. For "inter-a" the identifier becomes "Debug
  // inter-a", and the row prints the two on separate lines, identifier first.
  std::shared_ptr<AdUnit> Unit(std::shared_ptr<AdUnit> unit, const std::string& id) {
    unit->SetAdId(id);
    unit->SetIdentifier("Debug " + id);
    unit->Init();
    return unit;
  }

  eng::UiTestDriver driver_;
};

TEST_F(AdConsoleTest, ThePageIsTitledFromItsClassAndHasTwoButtonsAndNoRows) {
  AdMaxDebugger debugger;
  IDebuggerCategory& page = debugger;
  // The expected title is the class name AdMaxDebugger with a space before each inner capital.
  EXPECT_EQ(page.Name(), "Ad Max Debugger");
  std::vector<std::string> captions;
  const std::vector<DebuggerButton> buttons = page.Buttons(world()).value();
  for (const DebuggerButton& b : buttons) captions.push_back(b.Name);
  EXPECT_THAT(captions, ElementsAre("Show Debugger Panel", "Show Max Debugger"));
  EXPECT_THAT(page.Fields(world()).value(), IsEmpty());
  EXPECT_THAT(page.ObjectFields(world()).value(), IsEmpty());
}

TEST_F(AdConsoleTest, ThePagesButtonsOpenThePanelAndTheMediationDebugger) {
  AdMaxDebugger page;
  const std::vector<DebuggerButton> buttons = page.Buttons(world()).value();
  // Index 1 is "Show Max Debugger" and index 0 is "Show Debugger Panel", the order checked in the
  // test above. The mediation call is in the journal at once, so no Step is needed before reading
  // it.
  buttons[1].Action();
  EXPECT_EQ(Calls("mediation", "show_mediation_debugger").size(), 1u);
  buttons[0].Action();
  Step();
  EXPECT_EQ(Panels(), 1);
  buttons[0].Action();  // each press makes another panel
  Step();
  EXPECT_EQ(Panels(), 2);
}

TEST_F(AdConsoleTest, WithoutProvidersThePanelOpensWithTwoEmptyListsAndSaysSo) {
  PanelAdMaxDebugger& panel = OpenPanel();
  EXPECT_THAT(Rows(panel.interstitialContainer), IsEmpty());
  EXPECT_THAT(Rows(panel.rewardedContainer), IsEmpty());
  // One error for each missing provider, the interstitial one first. Neither stops the panel from
  // opening, and the second list is still tried after the first has failed.
  EXPECT_THAT(Errors(), ElementsAre("IDebuggerInterstitialProvider is null!",
                                    "IDebuggerRewardProvider is null!"));
}

TEST_F(AdConsoleTest, ThePanelsButtonsShowThroughTheAdServiceAndCloseThePanel) {
  CreateObject("Ads").AddComponent<QuarloAd_Nefta>();  // registered, its provider not started
  OpenPanel();
  ASSERT_TRUE(driver_.Click("PanelAdMaxDebugger/Panel/ShowInterstitial"));
  EXPECT_TRUE(Logged("Interstitial closed")) << "nothing ready: closed at once";
  ASSERT_TRUE(driver_.Click("PanelAdMaxDebugger/Panel/ShowRewarded"));
  EXPECT_FALSE(Logged("Rewarded")) << "no reward without a watched video";
  ASSERT_TRUE(driver_.Click("PanelAdMaxDebugger/Panel/Close"));
  // The panels are counted a frame after the click, so the test does not require the removal to
  // happen inside the click itself.
  Step();
  EXPECT_EQ(Panels(), 0);
}

TEST_F(AdConsoleTest, RowsListTheProvidedUnitsInOrderAndFollowTheirState) {
  // Initialisation takes no time and a load takes half a second. The revenue is for one
  // impression, while the row shows it per thousand: 0.0015 * 1000 = 1.5, printed as "$1.50".
  UseScenario(
      {{"mediation", {{"init_delay", 0}, {"load", {{"latency", 0.5}, {"revenue", 0.0015}}}}}});
  InitialiseMediation();
  UnitsProvider provider;
  provider.units = {Unit(std::make_shared<AdUnitInterstitial>(world()), "inter-a"),
                    Unit(std::make_shared<AdUnitRewarded>(world()), "reward-b")};
  // The same object is registered once for each interface. This must come before OpenPanel,
  // because the lists are filled in the step taken there.
  IDebuggerInterstitialProvider::Register(world(), &provider);
  IDebuggerRewardProvider::Register(world(), &provider);
  PanelAdMaxDebugger& panel = OpenPanel();
  const auto rows = Rows(panel.interstitialContainer);
  // Two rows in each container, although one unit is an interstitial and the other a rewarded ad:
  // the panel lists what its provider returns and does not sort units by type.
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(Rows(panel.rewardedContainer).size(), 2u);
  EXPECT_EQ(rows[0]->txtId.Get()->text(), "Debug inter-a\ninter-a");
  EXPECT_EQ(rows[1]->txtId.Get()->text(), "Debug reward-b\nreward-b");

  AdUnitVisualizer& row = *rows[0];
  // Joins the two labels with a space, so an empty revenue leaves a trailing one, as in "None "
  // below.
  const auto shows = [&] {
    return row.txtState.Get()->text() + " " + row.txtRevenue.Get()->text();
  };
  EXPECT_EQ(shows(), "None ");
  EXPECT_EQ(row.txtState.Get()->color(), (eng::Color{1, 1, 1, 1}));
  row.OnPointerClick({});  // None: loads
  Step();
  EXPECT_EQ(shows(), "Loading ");
  EXPECT_EQ(row.txtState.Get()->color(), AdUnitVisualizer::StateColor(S::Loading));
  // The number of loads so far is the baseline, so the check holds however many loads the first
  // tap caused.
  const std::size_t loads = Calls("mediation", "load").size();
  row.OnPointerClick({});  // Loading: nothing
  EXPECT_EQ(Calls("mediation", "load").size(), loads);
  // 0.6 seconds is just past the load latency of 0.5, so the unit has moved from Loading to
  // Loaded.
  StepSeconds(0.6f);
  EXPECT_EQ(shows(), "Loaded $1.50");
  row.OnPointerClick({});  // Loaded: shows
  // Read with no step in between: the tap itself must move the unit to Showing. Displayed comes
  // later, when mediation reports it, hence the wait below.
  EXPECT_EQ(row.adUnit()->State, S::Showing);
  ASSERT_TRUE(RunUntil([&] { return row.adUnit()->State == S::Displayed; }));
  // One more frame lets the labels catch up with the unit's state. The revenue text is then empty
  // again, though the same ad showed $1.50 while Loaded.
  Step();
  EXPECT_EQ(shows(), "Displayed ");
  row.OnPointerClick({});  // on screen: nothing
  EXPECT_EQ(row.adUnit()->State, S::Displayed);
}

TEST(AdUnitVisualizerLook, StateColoursAndRevenueText) {
  struct ColorCase {
    S state;
    eng::Color color;
  };
  // Four states have a colour of their own: Loading, Loaded, LoadFailed and Displayed. The other
  // four share plain white, so a failed display looks the same as None.
  const ColorCase colors[] = {
      {S::Loading, {1, 0.92157f, 0.015686f, 1}},
      {S::Loaded, {0, 1, 0, 1}},
      {S::LoadFailed, {1, 0, 0, 1}},
      {S::Displayed, {0, 1, 1, 1}},
      {S::None, {1, 1, 1, 1}},
      {S::Showing, {1, 1, 1, 1}},
      {S::DisplayFailed, {1, 1, 1, 1}},
      {S::Hidden, {1, 1, 1, 1}},
  };
  for (const ColorCase& c : colors) {
    EXPECT_EQ(AdUnitVisualizer::StateColor(c.state), c.color) << EAdUnitStateName(c.state);
  }
  struct RevenueCase {
    double ecpm;
    const char* text;
  };
  // Zero gives an empty text rather than "$0.00". Other values get two decimals and no thousands
  // separator, so 1234.5 becomes "$1234.50".
  for (const RevenueCase& c : {RevenueCase{1.5, "$1.50"}, RevenueCase{0, ""},
                               RevenueCase{0.25, "$0.25"}, RevenueCase{1234.5, "$1234.50"}}) {
    EXPECT_EQ(AdUnitVisualizer::RevenueText(c.ecpm), c.text) << c.ecpm;
  }
}

}  // namespace
}  // namespace quarlo::advertisement::max::test

// Placed outside the namespaces, hence the full names. The interface list has to match the two
// provider bases of the class.
SF_REGISTER(quarlo::advertisement::max::test::UnitsProvider, "Tests.Ads.UnitsProvider", SF_BASES(),
            SF_INTERFACES(quarlo::advertisement::max::IDebuggerInterstitialProvider,
                          quarlo::advertisement::max::IDebuggerRewardProvider));
