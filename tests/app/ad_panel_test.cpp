// The ad on show as the window draws it: what the panel says while the ad runs and after, and a
// picture of it covering the screen offscreen.
#include "app/ad_panel.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/city_session.h"
#include "app/window_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_window.h"
#include "engine/ui/ui_system.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"
#include "tests/support/temp_data_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::MediationFormat;

// An initialised mediation service with one ad of the format loaded and shown at 1.2 s.
void ShowAd(platform::ServiceHub& hub, MediationFormat format, float length, bool byPlayer) {
  // Advance takes the services' absolute time, not a step, so the calls below read as a timeline:
  // initialise at 0 with a 0.1 s delay, load at 0.5 with 0.1 s latency, show at 1.0, on screen by
  // 1.2. Each call waits until the delay before it has passed.
  hub.SetScenario(platform::ParseServiceScenario(
      {{"mediation",
        {{"init_delay", 0.1}, {"load", {{"latency", 0.1}}}, {"show", {{"length", length}}}}}},
      "test"));
  // Decides how the ad goes away: true keeps it up past its end until someone closes it, false
  // lets it close by itself.
  hub.mediation().SetClosedByPlayer(byPlayer);
  hub.mediation().InitializeSdk();
  hub.Advance(0.5);
  hub.mediation().Load(format, "unit");
  hub.Advance(1.0);
  hub.mediation().Show(format, "unit");
  hub.Advance(1.2);
  // A gtest ASSERT returns from the function it stands in, so this helper has to return void.
  ASSERT_TRUE(hub.mediation().shownAd().has_value());
}

TEST(AdPanelTest, ItNamesTheFormatCountsDownAndSaysWhetherClosingEarlyLosesTheReward) {
  struct Row {
    MediationFormat format;
    double at;
    const char* title;
    const char* countdown;
    const char* close;
  };
  // A 15 s ad that is up by 1.2 is over by 16.2. At 11.3 at most 4.9 s are left, yet the panel
  // says 0:05, so part seconds are rounded up. By 16.3 the reward is earned and the close label
  // drops its warning; an interstitial has no reward to lose and never shows one.
  const Row rows[] = {
      {MediationFormat::Rewarded, 1.2, "Rewarded video", "Ends in 0:15", "Close (no reward)"},
      {MediationFormat::Rewarded, 11.3, "Rewarded video", "Ends in 0:05", "Close (no reward)"},
      {MediationFormat::Rewarded, 16.3, "Rewarded video", "Ad finished: reward earned", "Close"},
      {MediationFormat::Interstitial, 2.2, "Interstitial ad", "Ends in 0:14", "Close"},
      {MediationFormat::Interstitial, 80, "Interstitial ad", "Ad finished", "Close"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.title) + " at " + std::to_string(row.at));
    // A new world for each row brings its own service hub, so no ad or time carries over from the
    // row before.
    eng::World world;
    platform::ServiceHub& hub = platform::ServiceHub::Of(world);
    // Closing is left to the player here, because the rows at 16.3 and 80 expect the panel to be
    // visible after the ad has ended.
    ShowAd(hub, row.format, 15, true);
    hub.Advance(row.at);
    const AdPanelView view = DescribeAdPanel(hub.mediation(), hub.now());
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.title, row.title);
    EXPECT_EQ(view.countdown, row.countdown);
    EXPECT_EQ(view.closeLabel, row.close);
  }
  // A world where no ad was ever shown has no panel.
  eng::World world;
  EXPECT_FALSE(DescribeAdPanel(platform::ServiceHub::Of(world).mediation(), 0).visible);
}

TEST(BannerViewTest, TheBannerIsDrawnOnlyWhileShownAndLoadedAtTheCentreOfItsEdge) {
  struct Row {
    const char* name;
    const char* position;
    bool show;
    double loadedBy;  // the services' time the rows are read at; the banner loads at 1.0
    float screenWidth, screenHeight;
    bool visible;
    float x, y, width, height;
  };
  // The full 728 by 90 banner on 1280 by 720 sits at x = (1280 - 728) / 2 = 276 and y = 720 - 90 =
  // 630. A screen 400 wide caps the width at 400 and the height follows the aspect, about 49.5. A
  // screen 360 high halves both sides to 364 by 45, so x = (1280 - 364) / 2 = 458 and y = 315.
  const Row rows[] = {
      {"hidden", "BottomCenter", false, 2, 1280, 720, false, 0, 0, 0, 0},
      {"asked before it loads", "BottomCenter", true, 0.9, 1280, 720, false, 0, 0, 0, 0},
      {"shown and loaded", "BottomCenter", true, 2, 1280, 720, true, 276, 630, 728, 90},
      {"narrow screen", "BottomCenter", true, 2, 400, 720, true, 0, 720 - 400 * 90.0f / 728, 400,
       400 * 90.0f / 728},
      {"half height", "BottomCenter", true, 2, 1280, 360, true, 458, 315, 364, 45},
      {"top edge", "TopCenter", true, 2, 1280, 720, true, 276, 0, 728, 90},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::World world;
    platform::ServiceHub& hub = platform::ServiceHub::Of(world);
    hub.SetScenario(platform::ParseServiceScenario(
        {{"mediation", {{"banner", {{"latency", 1.0}, {"network", "Corner Shop"}}}}}}, "test"));
    // Created while the services' time is still 0, so the 1.0 s latency ends at 1.0: the row read
    // at 0.9 finds nothing loaded, those read at 2 do.
    hub.mediation().CreateBanner("banner", row.position);
    if (row.show) hub.mediation().ShowBanner("banner");
    hub.Advance(row.loadedBy);
    const BannerView view = DescribeBanner(hub.mediation(), row.screenWidth, row.screenHeight);
    ASSERT_EQ(view.visible, row.visible);
    // The zeros in the hidden rows are fillers; a banner that is not visible has no box worth
    // comparing.
    if (!row.visible) continue;
    EXPECT_FLOAT_EQ(view.x, row.x);
    EXPECT_FLOAT_EQ(view.y, row.y);
    EXPECT_FLOAT_EQ(view.width, row.width);
    EXPECT_FLOAT_EQ(view.height, row.height);
    EXPECT_EQ(view.label, "Ad - Corner Shop");
  }
  eng::World world;
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  hub.mediation().CreateBanner("banner", "BottomCenter");
  hub.mediation().ShowBanner("banner");
  hub.Advance(5);
  ASSERT_TRUE(DescribeBanner(hub.mediation(), 1280, 720).visible);
  // Without a scenario the banner comes from the local house network, whose name is ours.
  EXPECT_EQ(DescribeBanner(hub.mediation(), 1280, 720).label, "Ad - House");
  // Hiding is not asked for first: destroying a banner that is shown and loaded is enough to take
  // it off the screen.
  hub.mediation().DestroyBanner("banner");
  EXPECT_FALSE(DescribeBanner(hub.mediation(), 1280, 720).visible) << "a destroyed banner goes";
}

// The banner leaves the HUD's controls free: beside a control it is cut to the width that stops
// short of it, under a control sitting low it is cut to the height that passes below it, and it
// keeps the larger of the two. A leaderboard is 728 by 90.
TEST(BannerViewTest, TheBannerShrinksUntilItCoversNoneOfTheControlsToKeepClear) {
  constexpr float kAspect = 728.0f / 90.0f;
  struct Row {
    const char* name;
    const char* position;
    float screenWidth, screenHeight;
    std::vector<ScreenBox> keepClear;
    float width;
  };
  // On a 960 wide screen the centre is 480. A joystick ending at 300 leaves 180 on each side, so
  // 360 wide; passing below its bottom at 690 would leave only 30 high, about 243 wide, so 360
  // wins. With another control starting at 620 the half width is 140, hence 280. The box from 420
  // to 540 spans the centre, so no width fits beside it, and the 40 left under its bottom at 680
  // sets the height.
  const std::vector<Row> rows = {
      {"controls away from it",
       "BottomCenter",
       1280,
       720,
       {{0, 480, 240, 720}, {1040, 480, 1280, 720}, {500, 0, 780, 300}},
       728},
      {"joystick beside a narrow screen", "BottomCenter", 960, 720, {{30, 420, 300, 690}}, 360},
      {"the nearest control counts",
       "BottomCenter",
       960,
       720,
       {{30, 420, 300, 690}, {620, 600, 700, 710}, {800, 600, 900, 710}},
       280},
      {"a low control is passed below",
       "BottomCenter",
       960,
       720,
       {{420, 500, 540, 680}},
       40 * kAspect},
      {"a control on the far edge", "TopCenter", 960, 720, {{30, 420, 300, 690}}, 728},
      {"at the top a control is passed above",
       "TopCenter",
       960,
       720,
       {{420, 30, 540, 100}},
       30 * kAspect},
      {"a control with no size", "BottomCenter", 960, 720, {{480, 700, 480, 700}}, 728},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::World world;
    platform::ServiceHub& hub = platform::ServiceHub::Of(world);
    hub.mediation().CreateBanner("banner", row.position);
    hub.mediation().ShowBanner("banner");
    hub.Advance(5);
    const BannerView view =
        DescribeBanner(hub.mediation(), row.screenWidth, row.screenHeight, row.keepClear);
    ASSERT_TRUE(view.visible);
    EXPECT_NEAR(view.width, row.width, 1e-3f);
    // Whichever limit applied, the banner is scaled as a whole and keeps its 728 to 90 shape.
    EXPECT_NEAR(view.height, row.width / kAspect, 1e-3f);
    EXPECT_NEAR(view.x, (row.screenWidth - row.width) * 0.5f, 1e-3f) << "it stays centred";
    for (const ScreenBox& box : row.keepClear) {
      // Sharing an edge counts as apart. The joystick row needs that: its banner starts at x = 480
      // - 180 = 300, exactly where the joystick ends.
      const bool apart = view.x >= box.right || view.x + view.width <= box.left ||
                         view.y >= box.bottom || view.y + view.height <= box.top;
      // The box with no size lies at 480, 700, inside the full banner, and must not shrink it, so
      // it is exempt from this check.
      EXPECT_TRUE(apart || box.left == box.right) << "covers the box at " << box.left;
    }
  }
}

// The shipped HUD in the city, at the window sizes a player picks: the banner at the bottom
// covers none of its controls that show, however narrow the window.
TEST(BannerViewTest, TheShippedHudsControlsStayFreeOfTheBannerOnEveryWindowSize) {
  eng::test::TempDataDir save;
  eng::LogCapture quiet;
  CitySession city(SF_TEST_DATA_DIR, save.path(), false);
  ASSERT_NE(city.StepUntilHero(30), nullptr);
  eng::World& world = city.world();
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  // The game asks for its banner in the city.
  for (int i = 0; i < 600 && !hub.mediation().bannerOnScreen(); ++i) city.Step();
  // The wait above is bounded, so a game that never asks for its banner fails here instead of
  // looping forever.
  ASSERT_TRUE(hub.mediation().bannerOnScreen());
  // The checks below rely on the bottom edge: they expect the banner to end at the screen's
  // height.
  ASSERT_EQ(hub.mediation().bannerPosition(), "BottomCenter");
  const std::vector<std::pair<int, int>> sizes = {
      {1280, 720}, {960, 720}, {800, 600}, {1920, 1080}, {640, 480}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const auto width = static_cast<float>(w), height = static_cast<float>(h);
    // No frame is stepped between sizes, so the layout is run by hand to make the boxes read next
    // belong to this window.
    eng::UiSystem::Of(world).SetScreenSize({width, height});
    eng::UiSystem::Of(world).UpdateLayout();
    std::array<ScreenBox, 32> boxes;
    const std::size_t count = HudControlBoxes(world, height, boxes);
    EXPECT_GE(count, 8u) << "the joystick and the buttons";
    // Only the first count boxes were filled in; the rest of the array is not passed on.
    const BannerView view = DescribeBanner(hub.mediation(), width, height,
                                           std::span<const ScreenBox>(boxes.data(), count));
    ASSERT_TRUE(view.visible);
    EXPECT_FLOAT_EQ(view.y + view.height, height) << "it stays on the bottom edge";
    // Shrinking to almost nothing would also cover no control, so a least width is asked for: at
    // 640 wide, more than 96.
    EXPECT_GT(view.width, width * 0.15f) << "it is still a banner";
    for (std::size_t i = 0; i < count; ++i) {
      const ScreenBox& box = boxes[i];
      // The case of a banner wholly above a box is not tested, as nothing can lie below a banner
      // on the bottom edge.
      const bool apart =
          view.x >= box.right || view.x + view.width <= box.left || view.y >= box.bottom;
      EXPECT_TRUE(apart) << "covers the control at " << box.left << ", " << box.top;
    }
  }
}

// Runs a 2 s rewarded ad through a real offscreen window, then checks that it closed with nobody
// pressing anything and that the picture taken meanwhile shows the panel.
TEST(AdPanelWindowTest, TheAdCoversTheScreenAndOnTheVirtualClockClosesItself) {
  std::string error;
  eng::WindowDesc probe;
  probe.offscreen = true;
  probe.width = 64;
  probe.height = 64;
  // A small trial window tells a machine without OpenGL, where the test is skipped, from a real
  // failure to open the runner's window below.
  if (!eng::GlWindow::Open(probe, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
  char pattern[] = "/tmp/sf-adpanel-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const fs::path shot = dir / "ad.png";

  eng::World world;
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.offscreen = true;
  options.realTime = false;
  options.screenshot = shot;
  options.screenshotFrame = 30;
  std::unique_ptr<WindowRunner> window = WindowRunner::Open(world, options, KeyBindings(), error);
  ASSERT_NE(window, nullptr) << error;
  // Opening the runner on a virtual clock must leave this off; otherwise the ad would wait for a
  // click that never comes.
  EXPECT_FALSE(hub.mediation().closedByPlayer()) << "nobody is at a virtual-clock window";
  ShowAd(hub, MediationFormat::Rewarded, 2, false);
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    window->FrameDelta(dt);
    window->PollEvents(world);
    world.Step(dt);
    // ShowAd left the services at 1.2, so their time goes on from there with the world's. After
    // 240 frames of 1/60 s it reaches about 5.2, well past the ad's end at 3.2 or earlier.
    // Unscaled time keeps the ad's length independent of the game's time scale.
    hub.Advance(1.2 + world.clock().unscaledTime());
    window->EndFrame(world);
    // The same frame number as the screenshot's, about half a second in, so the picture is known
    // to be taken with the ad still up.
    if (frame == 30) {
      EXPECT_TRUE(hub.mediation().shownAd().has_value());
    }
  }
  EXPECT_FALSE(hub.mediation().shownAd().has_value()) << "it closed after its two seconds";
  window->Finish();
  ASSERT_TRUE(window->ok());

  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, which the factor 4 in the
  // pixel offset below depends on; n only receives the file's own count.
  unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << shot;
  // A corner of the screen far from the texts and the button is the panel's own colour.
  const unsigned char* corner = pixels + ((h - 8) * w + 8) * 4;
  // The point is 8 pixels in from the lower left corner, as the first row in memory is the top
  // one. The tolerance of 3 allows for small rounding differences in the drawn colour.
  EXPECT_NEAR(corner[0], 13, 3);
  EXPECT_NEAR(corner[1], 13, 3);
  EXPECT_NEAR(corner[2], 20, 3);
  stbi_image_free(pixels);
  window.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The listing is read directly from the backend, so it can be described whether or not the
// debugger is open; the open flag is checked separately.
TEST(MediationDebuggerViewTest, ListsEachUnitsStateUntilClosed) {
  eng::World world;
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  // Both loads start at 0.5. The interstitial is ready at 1.0, while the rewarded one needs until
  // 5.5, so at 1.5 the list holds one ready and one loading unit.
  hub.SetScenario(platform::ParseServiceScenario(
      {{"mediation",
        {{"init_delay", 0.1},
         {"loads",
          {{{"unit", "inter-a"}, {"latency", 0.5}, {"network", "Mintegral"}},
           {{"unit", "reward-b"}, {"latency", 5.0}}}}}}},
      "test"));
  platform::MediationBackend& mediation = hub.mediation();
  EXPECT_FALSE(mediation.debuggerShown());
  EXPECT_EQ(DescribeMediationDebugger(mediation),
            (std::vector<std::string>{"SDK not initialised"}));
  mediation.InitializeSdk();
  hub.Advance(0.5);
  // Asked for in the opposite order to the expected lines, which shows that the listing does not
  // follow the order of the requests.
  mediation.Load(MediationFormat::Rewarded, "reward-b");
  mediation.Load(MediationFormat::Interstitial, "inter-a");
  // Setting a parameter is not a load, so banner-c gets no line in the listing.
  mediation.SetAdExtraParameter(MediationFormat::Banner, "banner-c", "adaptive_banner", "false");
  hub.Advance(1.5);
  mediation.ShowMediationDebugger();
  EXPECT_TRUE(mediation.debuggerShown());
  EXPECT_EQ(DescribeMediationDebugger(mediation),
            (std::vector<std::string>{"SDK initialised", "interstitial  inter-a  ready (Mintegral)",
                                      "rewarded  reward-b  loading"}));
  mediation.CloseMediationDebugger();
  EXPECT_FALSE(mediation.debuggerShown());
}

}  // namespace
}  // namespace app
