/*
 * Builds objects with a TweenPlayer from JSON, as a scene would hold them, and checks that the
 * player starts when enabled, answers operations called by name, finds its target, and reports bad
 * settings. The fixture runs frames of 0.1 seconds, so a tween of 0.2 seconds takes two steps and
 * is halfway after the first.
 */
#include "engine/tween/tween_player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/object_tree_builder.h"
#include "tests/engine/tween/test_widgets.h"
#include "tests/support/json_tree.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class TweenPlayerTest : public WorldFixture {
 protected:
  TweenPlayerTest() { SetFrameDelta(0.1f); }

  // Builds and wakes an object tree written as a scene would write it.
  GameObject& Build(const std::string& json) { return BuildTree(world(), json, "test.json"); }

  std::string BuildError(const std::string& json) {
    return BuildTreeError(world(), json, "test.json");
  }
};

// A linear scale from the object's own size of 1 to 2 over two frames: 1.5 after the first and 2
// after the second.
constexpr const char* kPop = R"({"name": "Combo", "components": [{"type": "Eng.TweenPlayer",
    "fields": {"kind": "Scale", "endValue": [2, 2, 2],
               "timing": {"duration": 0.2, "ease": "Linear"}}}]})";

TEST_F(TweenPlayerTest, PlaysWhenEnabledAndRunsBackAndAgainByName) {
  GameObject& combo = Build(kPop);
  Step(2);
  EXPECT_EQ(combo.transform().localScale(), (Vec3{2, 2, 2}));
  // The tween has already finished here, so the player must keep it rather than let it go at the
  // end. Going back takes two frames as well, through 1.5 to 1.
  EXPECT_EQ(world().CallOperation(combo, "PlayBackwards"), 1);
  Step();
  EXPECT_EQ(combo.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  Step();
  EXPECT_EQ(combo.transform().localScale(), Vec3::one);
  EXPECT_EQ(world().CallOperation(combo, "Restart"), 1);
  Step();
  EXPECT_EQ(combo.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

// Shown again, it pops again from its first start, not from where it was left.
TEST_F(TweenPlayerTest, EnablingAgainRestartsFromTheFirstStart) {
  GameObject& combo = Build(kPop);
  Step(2);
  combo.SetActive(false);
  combo.transform().SetLocalScale({5, 5, 5});
  combo.SetActive(true);
  // Enabling writes the first start value at once, before a frame has run, so the 5 set while the
  // object was off is never seen.
  EXPECT_EQ(combo.transform().localScale(), Vec3::one);
  Step();
  EXPECT_EQ(combo.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenPlayerTest, DrivesTheNamedTargetAfterItsDelay) {
  GameObject& root = Build(R"({"name": "Border", "components": [{"type": "Eng.TweenPlayer",
      "fields": {"kind": "Fade", "target": {"object": "icon"}, "endAmount": 0,
                 "timing": {"duration": 0.2, "delay": 0.1, "ease": "Linear", "realTime": true}}}],
      "children": [{"name": "Icon", "id": "icon", "components": [{"type": "Test.Group"}]}]})");
  // The player sits on the parent and has the child as its target by id, so the alpha to watch is
  // the child's.
  Group* icon = root.transform().GetChild(0).gameObject().GetComponent<Group>();
  ASSERT_NE(icon, nullptr);
  // Stops game time, so any movement from here on comes from the "realTime" setting. The first
  // step uses up the delay of 0.1, the second takes alpha from 1 to 0.5 and the third takes it to
  // 0.
  world().clock().SetTimeScale(0);
  Step(2);
  EXPECT_NEAR(icon->alpha, 0.5f, 1e-5f);
  Step();
  EXPECT_EQ(icon->alpha, 0);
}

TEST_F(TweenPlayerTest, ATargetWithNothingToFadeIsAnError) {
  Build(R"({"name": "Bare", "components": [{"type": "Eng.TweenPlayer",
      "fields": {"kind": "Fill", "endAmount": 0.5}}]})");
  // A target that lacks the channel is reported in the log and the object is still built, unlike
  // the bad timing below, which fails the whole load.
  EXPECT_TRUE(log().Contains("TweenPlayer on \"Bare\": \"Bare\" has nothing to fill"));
}

TEST_F(TweenPlayerTest, BadTimingFailsTheLoadNamingTheField) {
  struct Case {
    const char* timing;
    const char* problem;
  };
  // Each row is put into the "timing" field as it stands. The message must name the file, the
  // field and the problem.
  const Case cases[] = {
      {R"({"duration": -1})", "duration must be 0 or more seconds"},
      {R"({"delay": -0.5})", "delay must be 0 or more seconds"},
      {R"({"ease": "Wobbly"})", "Wobbly"},
  };
  for (const Case& c : cases) {
    const std::string error = BuildError(
        std::string(R"({"name": "Pop", "components": [{"type": "Eng.TweenPlayer", "fields": {)") +
        R"("timing": )" + c.timing + "}}]}");
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_NE(error.find("timing"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  // A failed load leaves no half-built object behind in the world.
  EXPECT_EQ(world().Find("Pop"), nullptr);
}

}  // namespace
}  // namespace eng::test
