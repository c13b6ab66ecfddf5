#include <gtest/gtest.h>

#include "app/frame_host.h"
#include "app/input_script.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace app {
namespace {

// What game code saw in each frame's Update.
class InputWatcher : public eng::Component {
 public:
  void Update() override {
    const eng::InputState& in = world().input();
    if (in.GetKeyDown(eng::Key::W)) keyDowns.push_back(eng::Time::frameCount());
    for (const eng::Touch& t : in.Touches()) {
      if (t.phase == eng::TouchPhase::Began) touchBegins.push_back(eng::Time::frameCount());
      if (t.phase == eng::TouchPhase::Ended) touchEnds.push_back(eng::Time::frameCount());
    }
  }
  std::vector<int> keyDowns, touchBegins, touchEnds;
};

class Host : public FrameHost {
 public:
  float FrameDelta(float fixedDelta) override { return fixedDelta; }
  void PollEvents(eng::World& world) override {
    if (eng::Time::frameCount() == 4) world.input().KeyDown(eng::Key::W);
  }
  void EndFrame(eng::World&) override {}
};

// Input fed between frames is begun by the next frame (presses become holds, lifted fingers go)
// before game code runs: the feed must hand it over inside the frame, after that.
TEST(FrameInputFeed, PressesAndTouchesAreNewInTheFrameTheyLandIn) {
  eng::World world;
  InputWatcher& watcher = world.CreateGameObject("Watcher").AddComponent<InputWatcher>();
  ScriptParseResult script = ParseScript(
      "frame 1 key down W\nframe 2 key up W\nframe 2 touch down 0 10 10\n"
      "frame 3 touch up 0 10 10\n",
      "test.txt");
  ASSERT_EQ(script.error, "");
  ScriptPlayer player(std::move(script.events), {});
  Host host;
  {
    FrameInputFeed feed(world, player, &host);
    for (int i = 0; i < 6; ++i) {
      feed.Prepare(eng::Time::frameCount(), eng::Time::unscaledTime());
      world.Step(1.0f / 60);
    }
  }
  EXPECT_FALSE(world.pollEvents);  // the feed unhooks itself
  // Script frame n lands in the world's frame n + 1 (frame numbers count from 1 there); the
  // window's own events land in the frame that polls them.
  EXPECT_EQ(watcher.keyDowns, (std::vector<int>{2, 4}));
  EXPECT_EQ(watcher.touchBegins, (std::vector<int>{3}));
  EXPECT_EQ(watcher.touchEnds, (std::vector<int>{4}));
}

}  // namespace
}  // namespace app
