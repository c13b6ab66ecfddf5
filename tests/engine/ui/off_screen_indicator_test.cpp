// The off-screen indicator: where the arrow goes for a point out of view (the edge it crosses,
// mirrored for points behind the camera), and which targets it points at frame by frame.
#include "engine/ui/off_screen_indicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/ui/image.h"
#include "engine/ui/off_screen_target.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

TEST(OffScreenPlace, TheArrowSitsOnTheEdgeTowardThePoint) {
  const Vec2 screen{1280, 720};
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vec3 viewport;
    bool shown;
    Vec2 position;
    float angle;
  };
  const Case cases[] = {
      {"in view", {0.5f, 0.5f, 10}, false, {}, 0},
      {"on the picture's edge counts as in view", {1, 0, 10}, false, {}, 0},
      {"right", {1.5f, 0.5f, 10}, true, {1250, 360}, 0},
      {"above", {0.5f, 2, 10}, true, {640, 690}, 90},
      {"left and a little low", {-1, 0.4f, 10}, true, {30, 360 - 72 * 610.0f / 1920}, -177.852f},
      {"far up and right: the nearer edge wins",
       {2, 2, 10},
       true,
       {640 + 1920 * 330.0f / 1080, 690},
       29.357f},
      {"behind, left of centre: the mirror image, to the right",
       {0.2f, 0.5f, -5},
       true,
       {1250, 360},
       0},
      {"straight behind: down, the way to turn round", {0.5f, 0.5f, -3}, true, {640, 30}, -90},
      {"no usable projection", {kNaN, kNaN, kNaN}, true, {640, 30}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 at;
    float angle = 0;
    ASSERT_EQ(OffScreenIndicator::Place(c.viewport, screen, 30, at, angle), c.shown);
    if (!c.shown) continue;
    EXPECT_NEAR(at.x, c.position.x, 0.01f);
    EXPECT_NEAR(at.y, c.position.y, 0.01f);
    EXPECT_NEAR(angle, c.angle, 0.01f);
  }
  Vec2 at;
  float angle = 0;
  ASSERT_TRUE(OffScreenIndicator::Place({-1, 0.5f, 1}, screen, 30, at, angle));
  EXPECT_NEAR(std::fabs(angle), 180, 0.01f) << "left";
}

// A mark bound for a spot the joystick takes slides along its edge out of the way; the arrow is
// 56 across, so it stops 28 short of the area, on the side that is nearer and still on the edge.
TEST(OffScreenPlace, AMarkSlidesAlongItsEdgeOffTheAreasToKeepClear) {
  const Vec2 screen{1920, 1080};
  const Vec2 arrow{56, 56};
  using Area = OffScreenIndicator::Area;
  const Area stick{{60, 60}, {300, 300}};  // the joystick in the lower-left corner
  struct Case {
    const char* what;
    Vec2 placed;
    std::vector<Area> areas;
    Vec2 moved;
  };
  const Case cases[] = {
      {"bottom edge, over the stick: to its right (its left is off the edge)",
       {200, 48},
       {stick},
       {328, 48}},
      {"left edge, over the stick: above it", {48, 150}, {stick}, {48, 328}},
      {"bottom edge, clear of it", {400, 48}, {stick}, {400, 48}},
      {"within reach of the arrow's half", {320, 48}, {stick}, {328, 48}},
      {"top edge: the stick is not there", {200, 1032}, {stick}, {200, 1032}},
      {"an area mid-edge, left half: to its left", {950, 48}, {{{900, 0}, {1100, 200}}}, {872, 48}},
      {"an area mid-edge, right half: to its right",
       {1050, 48},
       {{{900, 0}, {1100, 200}}},
       {1128, 48}},
      {"two touching areas are passed as one",
       {520, 48},
       {{{300, 0}, {500, 100}}, {{500, 0}, {700, 100}}},
       {728, 48}},
      {"an edge blocked end to end: left where it was",
       {960, 48},
       {{{0, 0}, {1920, 100}}},
       {960, 48}},
      {"no areas", {200, 48}, {}, {200, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 at = OffScreenIndicator::KeepClear(c.placed, screen, 48, arrow, c.areas);
    EXPECT_NEAR(at.x, c.moved.x, 0.01f);
    EXPECT_NEAR(at.y, c.moved.y, 0.01f);
  }
}

class OffScreenIndicatorTest : public UiFixture {
 protected:
  OffScreenIndicatorTest() {
    world().Service<CameraSystem>().SetScreenSize({1920, 1080});
    GameObject& cam = CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();  // at the origin, looking along +z
    GameObject& layer = Widget("Indicators", {960, 540}, {1920, 1080}, &hud());
    indicator = &layer.AddComponent<OffScreenIndicator>();
  }
  OffScreenTarget& Target(const char* name, Vec3 at, Color color) {
    GameObject& object = CreateObject(name);
    object.transform().SetPosition(at);
    OffScreenTarget& target = object.AddComponent<OffScreenTarget>();
    target.icon = "fist_icon";
    target.color = color;
    return target;
  }
  // The widgets of mark i: its arrow, then its icon.
  GameObject* MarkObject(std::size_t i) {
    const int index = static_cast<int>(i);
    return indicator->transform().childCount() > index
               ? &indicator->transform().GetChild(index).gameObject()
               : nullptr;
  }
  OffScreenIndicator* indicator = nullptr;
};

TEST_F(OffScreenIndicatorTest, OnlyEnabledTargetsOutOfViewGetAMark) {
  OffScreenTarget& ahead = Target("Ahead", {0, 0, 20}, Color::white);
  OffScreenTarget& behind = Target("Behind", {30, 0, -20}, Color{1, 0, 0, 1});
  Step();
  const auto& marks = indicator->marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].target.Get(), &ahead);
  EXPECT_FALSE(marks[0].shown);
  EXPECT_EQ(marks[1].target.Get(), &behind);
  ASSERT_TRUE(marks[1].shown);
  EXPECT_GT(marks[1].position.x, 960) << "behind and to the right: the arrow is on the right";
  GameObject* second = MarkObject(1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->activeSelf());
  const Image* arrow = second->transform().GetChild(0).gameObject().GetComponent<Image>();
  const Image* icon = second->transform().GetChild(1).gameObject().GetComponent<Image>();
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(arrow->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(icon->sprite(), "fist_icon");
  EXPECT_FALSE(MarkObject(0)->activeSelf());

  behind.SetEnabled(false);
  Step();
  ASSERT_EQ(indicator->marks().size(), 2u) << "marks are kept for reuse";
  EXPECT_FALSE(indicator->marks()[1].shown);
  EXPECT_FALSE(MarkObject(1)->activeSelf());

  behind.SetEnabled(true);
  world().DestroyImmediate(ahead.gameObject());
  Step();
  EXPECT_EQ(indicator->marks()[0].target.Get(), &behind);
  EXPECT_TRUE(indicator->marks()[0].shown);
  EXPECT_FALSE(indicator->marks()[1].shown);
}

// The HUD lists the joystick: a target down to the left, whose arrow would sit on the stick,
// gets it beside the stick instead, and once the stick is hidden, where it belongs.
TEST_F(OffScreenIndicatorTest, TheArrowStaysOffTheJoystickWhileItShows) {
  GameObject& stick = Widget("Joystick", {180, 180}, {240, 240}, &hud());
  indicator->arrowSize = {56, 56};
  indicator->edgeMargin = 48;
  indicator->keepClear = {stick.GetComponent<RectTransform>()};
  // Ahead, far down and to the left: the arrow's spot on the bottom edge is the stick's.
  const Vec3 lowLeft{-34.6f, -23.1f, 10};
  Target("LowLeft", lowLeft, Color::white);
  Step();
  ASSERT_EQ(indicator->marks().size(), 1u);
  const OffScreenMark& mark = indicator->marks()[0];
  ASSERT_TRUE(mark.shown);
  const bool onStick = mark.position.x > 32 && mark.position.x < 328 && mark.position.y > 32 &&
                       mark.position.y < 328;
  EXPECT_FALSE(onStick) << mark.position.x << ", " << mark.position.y;

  stick.SetActive(false);
  Step();
  Vec2 placed;
  float angle = 0;
  const Camera* camera = Camera::main(world());
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(OffScreenIndicator::Place(camera->WorldToViewportPoint(lowLeft), {1920, 1080}, 48,
                                        placed, angle));
  EXPECT_NEAR(indicator->marks()[0].position.x, placed.x, 0.01f);
  EXPECT_NEAR(indicator->marks()[0].position.y, placed.y, 0.01f);
  EXPECT_TRUE(placed.x < 328 && placed.y < 328)
      << "the target does lie behind the stick: " << placed.x << ", " << placed.y;
}

TEST_F(OffScreenIndicatorTest, WithoutAMainCameraNothingIsShown) {
  Target("Behind", {0, 0, -20}, Color::white);
  world().DestroyImmediate(*world().Find("Camera"));
  Step();
  for (const OffScreenMark& mark : indicator->marks()) EXPECT_FALSE(mark.shown);
}

}  // namespace
}  // namespace eng::test
