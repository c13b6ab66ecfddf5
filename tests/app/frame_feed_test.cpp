#include <gtest/gtest.h>

#include "app/desktop_input.h"
#include "app/frame_host.h"
#include "app/input_script.h"
#include "app/key_bindings.h"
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
    if (in.GetKeyDown(eng::Key::W)) keyDowns.push_back(eng::Time::frameCount(world()));
    for (const eng::Touch& t : in.Touches()) {
      if (t.phase == eng::TouchPhase::Began) touchBegins.push_back(eng::Time::frameCount(world()));
      if (t.phase == eng::TouchPhase::Ended) touchEnds.push_back(eng::Time::frameCount(world()));
    }
  }
  std::vector<int> keyDowns, touchBegins, touchEnds;
};

class Host : public FrameHost {
 public:
  float FrameDelta(float fixedDelta) override { return fixedDelta; }
  // The fourth frame's poll. (A frame is counted once it is known to run, after its events: a
  // paused application runs none.)
  void PollEvents(eng::World& world) override {
    if (++polls == 4) world.input().KeyDown(eng::Key::W);
  }
  int polls = 0;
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
      feed.Prepare(eng::Time::frameCount(world), eng::Time::unscaledTime(world));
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

// Without a window the script's keys still go where a player's would: a bound key presses its
// on-screen control, WASD is the joystick for as long as it is held, and an unbound key the game
// may not see (outside developer mode) never reaches it.
TEST(FrameInputFeed, HeadlessScriptKeysGoThroughTheDesktopControls) {
  eng::World world;
  const KeyBindings bindings = KeyBindings::Parse(
      R"({"controls": {"Space": "HUD/Jump"}, "keys": {}, "dev": {"L": "console"}})", "b.json");
  DesktopInput keys(bindings, false);
  ScriptParseResult script = ParseScript(
      "frame 1 key down Space\nframe 1 key down W\nframe 1 key down L\nframe 2 key up Space\n"
      "frame 3 key up W\n",
      "keys.txt");
  ASSERT_EQ(script.error, "");
  ScriptPlayer player(std::move(script.events), {nullptr, nullptr,
                                                 [&](eng::InputState& in, eng::Key key, bool down) {
                                                   keys.Key(in, key, down, false);
                                                 },
                                                 nullptr, nullptr});
  FrameInputFeed feed(world, player, nullptr, &keys);
  std::vector<std::string> buttons;
  std::vector<bool> axis;
  bool sawL = false;
  for (int i = 0; i < 5; ++i) {
    feed.Prepare(eng::Time::frameCount(world), eng::Time::unscaledTime(world));
    world.Step(1.0f / 60);
    for (auto& b : world.input().TakeUiButtons()) buttons.push_back((b.down ? "+" : "-") + b.path);
    axis.push_back(world.input().VirtualAxis("move").has_value());
    sawL = sawL || world.input().GetKey(eng::Key::L);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"+HUD/Jump", "-HUD/Jump"}));
  EXPECT_EQ(axis, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_FALSE(sawL);
}

}  // namespace
}  // namespace app
