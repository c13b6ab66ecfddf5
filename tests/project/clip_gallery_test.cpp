// The clip gallery as it ships: it shows every skill's and gadget's own clip in turn, its
// buttons step and pause, and the clip plays on while the game is paused.
#include "game/foundation/devtools/clip_gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/ui/ui_test_driver.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// Loads the shipped clips scene into a test world and drives its gallery through the on-screen
// buttons, reading the results from the gallery and its video player. Each test starts from a
// freshly loaded scene, and time moves only when the fixture steps it.
class ClipGalleryTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::InstallData(world(), SF_TEST_DATA_DIR);
    const auto& scenes = world().buildScenes();
    const auto it = std::find(scenes.begin(), scenes.end(), "clips");
    ASSERT_NE(it, scenes.end());
    // Scenes load by their place in the build list, so the name is first turned into an index.
    world().LoadScene(static_cast<int>(it - scenes.begin()));
    Step(2);
    gallery_ = world().FindFirstOfType<ClipGallery>();
    ASSERT_NE(gallery_, nullptr);
  }
  void TearDown() override {
    // Puts the time scale back even when a failed assertion leaves the pause test early, with the
    // game still stopped.
    eng::Time::SetTimeScale(world(), 1);
    WorldFixture::TearDown();
  }
  eng::UiTestDriver Ui() {
    return eng::UiTestDriver(world(), [this] { Step(); });
  }
  ClipGallery* gallery_ = nullptr;
};

TEST_F(ClipGalleryTest, StepsThroughEveryClipAndRoundAgain) {
  const int n = gallery_->count();
  EXPECT_EQ(n, static_cast<int>(eng::Assets::LoadAll<Skill>(world()).size() +
                                eng::Assets::LoadAll<Gadget>(world()).size()));
  eng::VideoPlayer& player = *gallery_->videoPlayer;
  std::set<std::string> seen;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(player.clip());
    // A few frames for the newly chosen clip to start and deliver a picture before it is checked.
    Step(3);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.hasError()) << player.error();
    EXPECT_TRUE(player.hasPicture());
    seen.insert(player.clip());
    ASSERT_TRUE(Ui().Click("Clips/Next"));
    Step();
  }
  // A set drops repeats, so two entries sharing one clip would leave it smaller than n.
  EXPECT_EQ(static_cast<int>(seen.size()), n) << "each shows a clip of its own";
  // After n presses the index has wrapped: with three clips it goes 0, 1, 2, 0. Previous then
  // wraps the other way, from 0 to n - 1.
  EXPECT_EQ(gallery_->index, 0);
  ASSERT_TRUE(Ui().Click("Clips/Previous"));
  Step();
  EXPECT_EQ(gallery_->index, n - 1);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

TEST_F(ClipGalleryTest, TheClipPlaysOnWhileTheGameIsPaused) {
  eng::VideoPlayer& player = *gallery_->videoPlayer;
  ASSERT_TRUE(Ui().Click("Clips/Pause"));
  Step();
  EXPECT_EQ(eng::Time::timeScale(world()), 0);
  const long frame = player.frame();
  const float gameTime = eng::Time::time(world());
  StepSeconds(1);
  // Exact equality is right here: at scale 0 nothing is added to game time, while the player must
  // still gain at least 10 frames over the same second.
  EXPECT_EQ(eng::Time::time(world()), gameTime);
  EXPECT_GE(player.frame(), frame + 10);
  EXPECT_NE(gallery_->title->text().find("paused"), std::string::npos);
  // The same button resumes, bringing the scale back to 1.
  ASSERT_TRUE(Ui().Click("Clips/Pause"));
  Step();
  EXPECT_EQ(eng::Time::timeScale(world()), 1);
}

}  // namespace
}  // namespace game
