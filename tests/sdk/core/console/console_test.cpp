/*
 * Drives the SDK console as a user would, with shows, hides and clicks, and reads the result back
 * through ConsoleFixture. Fake services stand behind the interfaces that the console checks and
 * calls, and small registered pages cover the plain, the overlong and the failing case. The
 * console reads services and builds pages when it is opened, so a test that changes either while
 * it is open must hide and show it again. The remaining tests cover the screen layout, the text
 * dialog, a missing template and a change of scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_system.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/console/canvas_sdk_debugger.h"
#include "sdk/core/console/debugger_category_t.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/console/i_remote_config.h"
#include "sdk/core/console/sdk_debugger.h"
#include "sdk/core/reflection/class_utility.h"
#include "tests/sdk/core/console/console_fixture.h"
#include "tests/sdk/core/test_support.h"

namespace quarlo::test {

// An ad service that counts what the console's buttons ask of it.
class CountingAdService final : public eng::Object, public IAdService {
  SF_TYPE(CountingAdService)
  void Init() override {}
  bool IsInterstitialReady() override { return interstitialReady; }
  // Closes at once and returns false, as a service with no ad to show would.
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) override {
    calls.push_back("ShowInterstitial " + placement);
    // The callback may be empty, and calling an empty std::function throws.
    if (onClose) onClose();
    return false;
  }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(const std::string& placement, std::function<void()>) override {
    calls.push_back("ShowRewardedVideo " + placement);
  }
  bool IsBannerShowing() override { return bannerShowing; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }

  template <class V>
  void Fields(V& v) {
    // Unmarked, so the dump in the dialog may show only the tail of the key; placement is marked
    // and appears in full.
    v("appKey", appKey);
    v("placement", placement, kShowInDump);
  }

  bool interstitialReady = true;
  bool bannerShowing = false;
  std::string appKey = "app-key-0123456789-SECRET";
  std::string placement = "menu";
  std::vector<std::string> calls;
};

// Notes each event as one line with only its action, format and placement. Leaving out the
// opportunity id, which differs on each run, allows whole lines to be compared with fixed text.
class TrackingService final : public eng::Object, public IFirebaseTracking {
  SF_TYPE(TrackingService)
  using IFirebaseTracking::LogEvent;
  void LogEvent(std::string_view name, const std::vector<TrackingParameter>& params) override {
    std::string line(name);
    for (const TrackingParameter& p : params) {
      if (p.name == "action_name" || p.name == "ad_format" || p.name == "placement") {
        // std::get throws if the value is not text; the three names let through here carry text.
        line += " " + std::get<std::string>(p.value);
      }
    }
    events.push_back(line);
  }
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<std::string> events;
};

// Has no data and returns every fallback unchanged. For the check row it is enough that the
// service is registered.
class RemoteConfigService final : public eng::Object, public IRemoteConfig {
  SF_TYPE(RemoteConfigService)
  bool IsDataFetched() const override { return false; }
  std::string GetRemoteConfigData(std::string_view, std::string_view fallback) const override {
    return std::string(fallback);
  }
};

// A page that overrides nothing.
class PlainPage final : public eng::Object, public DebuggerCategoryT<PlainPage> {
  // It sets no title either, yet the console lists it as "Plain Page", so the title comes from the
  // base.
  SF_TYPE(PlainPage)
};

// Values around the longest shown in a row, a missing one, and no object rows or buttons at all.
class FieldsPage final : public eng::Object, public DebuggerCategoryT<FieldsPage> {
  SF_TYPE(FieldsPage)
  std::optional<std::vector<DebuggerField>> Fields(eng::World&) override {
    // Twenty characters are still shown in the row, while twenty-one are replaced by "Click to
    // show!". A missing value is shown as NULL.
    return std::vector<DebuggerField>{{"Exact", std::string(20, 'a')},
                                      {"Long", std::string(20, 'b') + "c"},
                                      {"Missing", std::nullopt}};
  }
  std::optional<std::vector<DebuggerObjectField>> ObjectFields(eng::World&) override {
    return std::nullopt;
  }
  std::optional<std::vector<DebuggerButton>> Buttons(eng::World&) override { return std::nullopt; }
};

// A page whose rows cannot be read; the pages after it must still be built.
class ThrowingPage final : public eng::Object, public DebuggerCategoryT<ThrowingPage> {
  // The rows succeed and only the buttons throw, so a test can tell whether what was built before
  // the failure is kept.
  SF_TYPE(ThrowingPage)
  std::optional<std::vector<DebuggerField>> Fields(eng::World&) override {
    return std::vector<DebuggerField>{{"Before", "kept"}};
  }
  std::optional<std::vector<DebuggerButton>> Buttons(eng::World&) override {
    throw std::runtime_error("the service went away");
  }
};

}  // namespace quarlo::test

SF_REGISTER(quarlo::test::CountingAdService, "Tests.Console.CountingAdService", SF_BASES(),
            SF_INTERFACES(quarlo::IAdService));
// Makes the dump use the Fields list above, which the dialog test reads back.
QUARLO_DUMP_FIELDS(quarlo::test::CountingAdService);
SF_REGISTER(quarlo::test::TrackingService, "Tests.Console.TrackingService", SF_BASES(),
            SF_INTERFACES(quarlo::IFirebaseTracking));
SF_REGISTER(quarlo::test::RemoteConfigService, "Tests.Console.RemoteConfigService", SF_BASES(),
            SF_INTERFACES(quarlo::IRemoteConfig));
// Registering a page under IDebuggerCategory is all it takes to appear in the console; no test
// adds one by hand. Every test here therefore sees these three pages, and a new one changes the
// expected titles and counts.
SF_REGISTER(quarlo::test::PlainPage, "Tests.Console.PlainPage", SF_BASES(),
            SF_INTERFACES(quarlo::IDebuggerCategory));
SF_REGISTER(quarlo::test::FieldsPage, "Tests.Console.FieldsPage", SF_BASES(),
            SF_INTERFACES(quarlo::IDebuggerCategory));
SF_REGISTER(quarlo::test::ThrowingPage, "Tests.Console.ThrowingPage", SF_BASES(),
            SF_INTERFACES(quarlo::IDebuggerCategory));

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An asset with a type and a name but no fields, which is enough for its check to pass.
constexpr const char* kSettingJson =
    R"({"type": "Quarlo.QuarloSetting", "name": "QuarloSetting", "fields": {}})";

const eng::Color kGreen = ValidatorElement::ValidColor;
const eng::Color kRed = ValidatorElement::InvalidColor;
const eng::Color kYellow = ValidatorElement::WarningColor;

using ConsoleTest = ConsoleFixture;

// Writes each row as "name status colour", so a failed comparison reads as words. A colour that is
// none of the three gives "other".
std::vector<std::string> Described(const std::vector<CheckRow>& rows) {
  std::vector<std::string> out;
  for (const CheckRow& r : rows) {
    const char* colour = r.color == kGreen    ? "green"
                         : r.color == kRed    ? "red"
                         : r.color == kYellow ? "yellow"
                                              : "other";
    out.push_back(r.name + " " + r.status + " " + colour);
  }
  return out;
}

TEST_F(ConsoleTest, CheckRowsFollowDeclarationOrderAndReportEachService) {
  struct Case {
    bool servicesRunning;
    bool settingPresent;
    std::vector<std::string> rows;
  };
  // The second case supplies three services and the setting, and only those four rows turn green.
  // What is still missing keeps its own level: yellow for the load permissions and the removed-ads
  // status, red for the bidding ids.
  const std::vector<Case> cases = {
      {false,
       false,
       {"IAdInterstitialLoadPermission Invalid yellow", "IAdRewardedLoadPermission Invalid yellow",
        "IAdService Invalid red", "IRemoveAdsStatus Invalid yellow",
        "IAdmobBiddingIdsProvider Invalid red", "IFirebaseTracking Invalid red",
        "IRemoteConfig Invalid red", "QuarloSetting Invalid red"}},
      {true,
       true,
       {"IAdInterstitialLoadPermission Invalid yellow", "IAdRewardedLoadPermission Invalid yellow",
        "IAdService Valid green", "IRemoveAdsStatus Invalid yellow",
        "IAdmobBiddingIdsProvider Invalid red", "IFirebaseTracking Valid green",
        "IRemoteConfig Valid green", "QuarloSetting Valid green"}},
  };
  // Declared outside the loop, so the services outlive the registrations made inside it.
  CountingAdService ads;
  TrackingService tracking;
  RemoteConfigService remote;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.servicesRunning ? "services running" : "nothing registered");
    // Each case starts from reset statics and its own asset folder, so nothing is carried over
    // from the case before.
    ServiceLocator::ResetStatics(world());
    AssetDir assets;
    if (c.settingPresent) assets.Write("core/QuarloSetting.json", kSettingJson);
    assets.Use(world());
    if (c.servicesRunning) {
      IAdService::Register(world(), &ads);
      IFirebaseTracking::Register(world(), &tracking);
      IRemoteConfig::Register(world(), &remote);
    }
    // An open console ignores Show. Without Hide the second case would read the rows of the first.
    SdkDebugger::Hide(world());
    SdkDebugger::Show(world());
    EXPECT_THAT(Described(CheckRows()), ::testing::ElementsAreArray(c.rows));
  }
}

TEST_F(ConsoleTest, AFailedCheckIsColouredByItsLevelAndAPassingOneIsAlwaysGreen) {
  // A validator whose level and result are set by the table, so each pair can be tried without a
  // real service.
  struct Check final : IValidator {
    EValidatorLevel level;
    bool valid;
    Check(EValidatorLevel l, bool v) : level(l), valid(v) {}
    EValidatorLevel Level() const override { return level; }
    std::string Name() const override { return "check"; }
    bool IsValid(eng::World&) const override { return valid; }
  };
  struct Case {
    EValidatorLevel level;
    bool valid;
    const char* status;
    eng::Color color;
  };
  // The level matters only when a check fails. A level outside the known ones (7) is treated as an
  // error and shown red, so it cannot go unnoticed.
  const Case cases[] = {
      {EValidatorLevel::Warning, false, "Invalid", kYellow},
      {EValidatorLevel::None, false, "Invalid", ValidatorElement::NoneColor},
      {EValidatorLevel::Error, false, "Invalid", kRed},
      {static_cast<EValidatorLevel>(7), false, "Invalid", kRed},
      {EValidatorLevel::None, true, "Valid", kGreen},
      {EValidatorLevel::Warning, true, "Valid", kGreen},
  };
  // Builds a single row by hand, without the console, and connects the two labels that Set writes
  // to.
  eng::GameObject& row = CreateObject("Row");
  auto& element = row.AddComponent<ValidatorElement>();
  element.txtName = CreateObject("Name", &row).AddComponent<eng::Text>();
  element.txtStatus = CreateObject("Status", &row).AddComponent<eng::Text>();
  for (const Case& c : cases) {
    const Check check(c.level, c.valid);
    // The same element is used for all cases, so Set has to replace both the text and the colour
    // left by the previous one.
    element.Set(&check);
    EXPECT_EQ(element.txtStatus->text(), c.status) << static_cast<int>(c.level);
    EXPECT_EQ(element.txtStatus->color(), c.color) << static_cast<int>(c.level);
  }
  // A marker text: if it is still there afterwards, a null check was ignored and did not clear or
  // rewrite the row.
  element.txtStatus->SetText("untouched");
  element.Set(nullptr);
  EXPECT_EQ(element.txtStatus->text(), "untouched");
}

TEST_F(ConsoleTest, PagesAreBuiltInOrderAndAFailingPageKeepsItsRowsAndWarns) {
  SdkDebugger::Show(world());
  // The console's own ad page comes first, followed by the three pages registered above.
  EXPECT_THAT(PageTitles(), ElementsAre("AdService", "Fields Page", "Plain Page", "Throwing Page"));
  EXPECT_THAT(PageRows("Plain Page"), IsEmpty());
  // The row was made before the buttons threw, and it stays.
  EXPECT_THAT(PageRows("Throwing Page"), ElementsAre("Before = kept"));
  // The warning names the page and repeats the exception's text, and there is just one, so the
  // other pages were built without trouble.
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Warning),
              ElementsAre("Failed to create category element for Throwing Page: the service "
                          "went away"));
}

TEST_F(ConsoleTest, RowsShowShortValuesAndATapOpensTheFullValue) {
  SdkDebugger::Show(world());
  EXPECT_THAT(PageRows("Fields Page"), ElementsAre("Exact = " + std::string(20, 'a'),
                                                   "Long = Click to show!", "Missing = NULL"));
  EXPECT_FALSE(DialogShown());

  // Elements are named after their titles, so the title is enough to find the row to click.
  ASSERT_TRUE(driver().Click(PagePath("Fields Page", "Long")));
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(DialogTitle(), "Long");
  EXPECT_EQ(DialogMessage(), std::string(20, 'b') + "c");

  // The dialog is still open from the row before; a second tap must replace its contents.
  ASSERT_TRUE(driver().Click(PagePath("Fields Page", "Missing")));
  EXPECT_EQ(DialogTitle(), "Missing");
  EXPECT_EQ(DialogMessage(), "");

  // This is the dialog's own button. The console has another one directly under its root, which
  // hides the whole console.
  ASSERT_TRUE(driver().Click("CanvasSdkDebugger/Dialog/Close"));
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(SdkDebugger::IsShown(world())) << "closing the dialog leaves the console open";
}

TEST_F(ConsoleTest, AdServicePageWithoutAServiceSaysSoOncePerDrawing) {
  SdkDebugger::Show(world());
  // The two rows have the same title but different sources: the first is a plain field and the
  // second an object row, which shows a dump.
  EXPECT_THAT(PageRows("AdService"), ElementsAre("AdService = Not Exist", "AdService = null"))
      << "the object row of nothing is the dump of nothing, not a missing value";
  // Building the page may log the missing service once, not once for each row.
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Error), ElementsAre("IAdService is null!"));
}

TEST_F(ConsoleTest, AdServicePageReadsTheServiceAtEachShowingAndItsButtonsDriveIt) {
  SdkDebugger::Show(world());
  CountingAdService ads;
  IAdService::Register(world(), &ads);
  // Show on an open console returns without rebuilding, so the page still describes the time
  // before the service was registered.
  SdkDebugger::Show(world());
  EXPECT_THAT(PageRows("AdService"), ElementsAre("AdService = Not Exist", "AdService = null"))
      << "showing an open console again changes nothing";

  // Hiding and showing builds the pages again, and this time they find the service.
  SdkDebugger::Hide(world());
  SdkDebugger::Show(world());
  // The dump is longer than the twenty characters a row can show, so the object row offers a tap
  // instead.
  EXPECT_THAT(PageRows("AdService"),
              ElementsAre("Is Interstitial Ready = True", "Is Rewarded Video Ready = False",
                          "Is Banner Showing = False", "AdService = Click to show!",
                          "[Show Interstitial]", "[Raise Interstitial NotReady]",
                          "[Show Rewarded Video]", "[Raise Rewarded Video NotReady]",
                          "[Show Banner]", "[Hide Banner]", "[Destroy Banner]"));

  // The two "NotReady" buttons are left out, as they send a tracking report and do not call the
  // service.
  for (const char* button : {"Show Interstitial", "Show Rewarded Video", "Show Banner",
                             "Hide Banner", "Destroy Banner"}) {
    ASSERT_TRUE(driver().Click(PagePath("AdService", button))) << button;
  }
  // Both show buttons pass the placement "test", and each click reaches the service exactly once
  // and in order.
  EXPECT_THAT(ads.calls, ElementsAre("ShowInterstitial test", "ShowRewardedVideo test",
                                     "ShowBanner", "HideBanner", "DestroyBanner"));

  // The first AdService is the page and the second is its object row.
  ASSERT_TRUE(driver().Click(PagePath("AdService", "AdService")));
  const std::string dump = DialogMessage();
  // The dialog must show the same masked dump that ClassUtility gives for the service, so the row
  // cannot bypass the masking.
  EXPECT_EQ(dump, ClassUtility::GetStringDebugData(&ads));
  EXPECT_NE(dump.find("placement: \"menu\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("SECRET\n"), std::string::npos) << "only the key's tail may show";
  EXPECT_EQ(dump.find("app-key"), std::string::npos) << dump;
}

TEST_F(ConsoleTest, NotReadyButtonsSendTheThrottledAdTrackReport) {
  CountingAdService ads;
  IAdService::Register(world(), &ads);
  TrackingService tracking;
  IFirebaseTracking::Register(world(), &tracking);
  SdkDebugger::Show(world());
  StepSeconds(5.5f);  // no report goes out in the first 5 s of game time

  // Two reports of different formats within one window: only the first goes out, so the throttle
  // is shared by the formats and not kept for each.
  ASSERT_TRUE(driver().Click(PagePath("AdService", "Raise Interstitial NotReady")));
  ASSERT_TRUE(driver().Click(PagePath("AdService", "Raise Rewarded Video NotReady")));
  EXPECT_THAT(tracking.events, ElementsAre("ad_track opportunity interstitial"))
      << "the second report came inside the 5 s of the first";
  // Takes the clock past the end of the window opened by the first report. The next one closes the
  // interstitial opportunity with show_fail under the placement "debugger" and opens another.
  StepSeconds(5.1f);
  ASSERT_TRUE(driver().Click(PagePath("AdService", "Raise Interstitial NotReady")));
  EXPECT_THAT(tracking.events, ElementsAre("ad_track opportunity interstitial",
                                           "ad_track show_fail interstitial debugger",
                                           "ad_track opportunity interstitial"));
  EXPECT_THAT(ads.calls, IsEmpty()) << "a not-ready report does not touch the ad service";
}

TEST_F(ConsoleTest, ShowBuildsOnceCloseHidesAndToggleSwitches) {
  SdkDebugger::Show(world());
  const CanvasSdkDebugger* first = CanvasSdkDebugger::instance(world());
  ASSERT_NE(first, nullptr);
  // The address of the first page serves as a mark: the same address means the pages were kept,
  // another means they were rebuilt. It is only compared, never followed, because the page behind
  // it may be gone after reopening.
  const IDebuggerCategory* page = first->categories().front().get();
  SdkDebugger::Show(world());
  EXPECT_EQ(first->categories().front().get(), page) << "no rebuild while open";
  EXPECT_EQ(CountObjectsNamed(world(), "CanvasSdkDebugger"), 1);

  // Hides the console but keeps its object, which is why the instance found after the toggle is
  // still the first one.
  ASSERT_TRUE(driver().Click("CanvasSdkDebugger/Close"));
  EXPECT_FALSE(SdkDebugger::IsShown(world()));
  SdkDebugger::Toggle(world());
  EXPECT_TRUE(SdkDebugger::IsShown(world()));
  EXPECT_EQ(CanvasSdkDebugger::instance(world()), first) << "the hidden console is reused";
  EXPECT_NE(first->categories().front().get(), page) << "reopening makes fresh pages";
  Step();  // the old rows go at the frame's end
  // Eight checks and four pages, as after the first opening. Rows left over from before would make
  // these counts larger.
  EXPECT_EQ(CheckRows().size(), 8u);
  EXPECT_EQ(PageTitles().size(), 4u);
  SdkDebugger::Toggle(world());
  EXPECT_FALSE(SdkDebugger::IsShown(world()));
}

// What the screen shows, not just the tree: every text of the pages is drawn inside the pages'
// mask, and no two texts side by side in a row or a page cover each other.
TEST_F(ConsoleTest, EveryTextIsDrawnInsideItsMaskAndClearOfItsNeighbours) {
  eng::UiSystem& ui = eng::UiSystem::Of(world());
  // A fixed size, so that the rectangles measured below do not depend on the machine.
  ui.SetScreenSize({1280, 720});
  SdkDebugger::Show(world());
  Step(2);
  const CanvasSdkDebugger* console = CanvasSdkDebugger::instance(world());
  ASSERT_NE(console, nullptr);
  ASSERT_NE(console->categoryGrid.Get(), nullptr);
  std::vector<eng::UiDrawItem> items;
  ui.CollectDrawItems(items);

  struct Drawn {
    const eng::Transform* parent;
    eng::UiRect rect;
    std::string text;
  };
  std::vector<Drawn> texts;
  int pageTexts = 0;
  for (const eng::UiDrawItem& item : items) {
    // Draw items cover every kind of graphic; only texts that have something to show are measured.
    const auto* text = dynamic_cast<const eng::Text*>(item.graphic);
    if (!text || text->text().empty()) continue;
    // Corners 0 and 2 lie opposite each other, so these two are enough to give the rectangle.
    const eng::UiRect rect = eng::UiRect::MinMax(item.corners[0].x, item.corners[0].y,
                                                 item.corners[2].x, item.corners[2].y);
    // Stored before the page test, so texts outside the pages, such as the check rows, also take
    // part in the overlap comparison. Only page texts go on to the mask checks.
    texts.push_back({text->transform().parent(), rect, text->text()});
    if (!text->transform().IsChildOf(console->categoryGrid->transform())) continue;
    ++pageTexts;
    SCOPED_TRACE(text->text());
    // The clip rectangle is compared only once the item is known to be clipped. Half a pixel is
    // allowed on each side for rounding.
    ASSERT_TRUE(item.clipped);
    EXPECT_GE(rect.xMin(), item.clip.xMin() - 0.5f);
    EXPECT_LE(rect.xMax(), item.clip.xMax() + 0.5f);
    EXPECT_GE(rect.yMin(), item.clip.yMin() - 0.5f);
    EXPECT_LE(rect.yMax(), item.clip.yMax() + 0.5f);
  }
  EXPECT_GE(pageTexts, 3);  // a page title and at least one row's title and value
  // Counts compared pairs, not rows: a check row with a name and a status gives one pair, so eight
  // check rows give at least eight.
  int rowsChecked = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a text with itself.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].parent != texts[j].parent) continue;
      ++rowsChecked;
      const eng::UiRect& a = texts[i].rect;
      const eng::UiRect& b = texts[j].rect;
      // The nearer right edge minus the farther left edge. Spans 0 to 100 and 90 to 150 give 10,
      // an overlap; 0 to 100 and 120 to 150 give -20, a gap. Texts cover each other only if both
      // axes overlap, since neighbours in a row share their height anyway.
      const float overlapX = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
      const float overlapY = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
      EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
          << "\"" << texts[i].text << "\" covers \"" << texts[j].text << "\"";
    }
  }
  EXPECT_GE(rowsChecked, 8);  // the name and status of every check row at least
}

TEST_F(ConsoleTest, TheDialogOpensWithoutShowingTheConsole) {
  // Nothing has called Show, so this call must create the console object by itself.
  SdkDebugger::ShowStringInfo(world(), "Title", "Body");
  ASSERT_NE(CanvasSdkDebugger::instance(world()), nullptr);
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(DialogTitle(), "Title");
  EXPECT_EQ(DialogMessage(), "Body");
}

TEST_F(ConsoleTest, AMissingTemplateIsAnErrorAndOpensNothing) {
  AssetDir empty;  // a data folder without templates
  empty.Use(world());
  // Replaces the template folder that the fixture's constructor set, so the console's template
  // cannot be found.
  eng::Templates::SetDataDir(world(),
                             std::filesystem::temp_directory_path() / "sf-no-console-templates");
  SdkDebugger::Show(world());
  SdkDebugger::ShowStringInfo(world(), "Title", "Body");
  EXPECT_EQ(CanvasSdkDebugger::instance(world()), nullptr);
  EXPECT_FALSE(SdkDebugger::IsShown(world()));
  // One error for each of the two calls: the failure is not remembered, and the second call looks
  // for the template again.
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Error),
              ElementsAre("CanvasSdkDebugger prefab not found in Resources folder",
                          "CanvasSdkDebugger prefab not found in Resources folder"));
}

TEST_F(ConsoleTest, ASceneLoadTakesTheConsoleAwayAndTheNextShowMakesANewOne) {
  // Two scenes that build nothing, so whatever is found after the load can only be left over from
  // before.
  SetScenes({"loading", "game"}, [](eng::World&, eng::Scene&, int) {});
  world().LoadScene(0);
  Step();
  SdkDebugger::Show(world());
  ASSERT_TRUE(SdkDebugger::IsShown(world()));
  world().LoadScene(1);
  // The load needs a frame to take effect; only then are the old scene's objects expected to be
  // gone.
  Step();
  // Both the shared instance and the object itself must be gone. If the instance stayed set, the
  // next Show would work on a destroyed console.
  EXPECT_EQ(CanvasSdkDebugger::instance(world()), nullptr);
  EXPECT_EQ(CountObjectsNamed(world(), "CanvasSdkDebugger"), 0);
  SdkDebugger::Show(world());
  EXPECT_TRUE(SdkDebugger::IsShown(world()));
  // The new console is complete, with each of the eight checks listed once.
  EXPECT_EQ(CheckRows().size(), 8u);
}

}  // namespace
}  // namespace quarlo::test
