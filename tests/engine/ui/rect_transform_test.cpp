/*
 * Checks how anchors, pivot, size delta and anchored position turn into screen rectangles, and how
 * the root canvas scales them. The scale formula is tested alone first, then rects are placed
 * under the HUD canvas and read back in canvas units or screen pixels. No test here calls Step(),
 * so a setter or a new screen size has to show in the very next read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class RectTransformTest : public UiFixture {
 protected:
  // Without a parent the rect goes under the HUD canvas. Size and position are in canvas units, so
  // screen checks multiply them by the scale.
  RectTransform& Anchored(GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 sizeDelta, Vec2 position) {
    GameObject& o = CreateObject("Rect", parent ? parent : &hud());
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(sizeDelta);
    r.SetAnchoredPosition(position);
    return r;
  }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CanvasScale, FollowsTheScreenAgainstTheReference) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const std::vector<Case> cases = {
      {{1920, 1080}, 0.5f, 1}, {{3840, 2160}, 0.5f, 2}, {{960, 540}, 0.5f, 0.5f},
      {{1920, 2160}, 0, 1},    {{1920, 2160}, 1, 2},    {{1920, 2160}, 0.5f, std::sqrt(2.0f)},
      {{1920, 2160}, 7, 2},  // match beyond 1 counts as 1
      {{0, 1080}, 0.5f, 1},  // no screen yet: unscaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " match " << c.match);
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f);
  }
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({1280, 720}, {0, 0}, 0.5f), 1) << "no reference: unscaled";
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInReferenceUnits) {
  // Both ratios are 2/3, so the canvas still measures 1280 / (2/3) = 1920 units across.
  ui().SetScreenSize({1280, 720});
  const RectTransform& canvas = *hud().GetComponent<RectTransform>();
  ExpectNear(canvas.size(), {1920, 1080});
  EXPECT_NEAR(hud().GetComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-6f);

  // Upper right corner, 20 units in from both edges.
  RectTransform& badge = Anchored(nullptr, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
  const float s = 2.0f / 3.0f;
  ExpectNear(badge.ScreenCorners()[2], {1280 - 20 * s, 720 - 20 * s});
  const Vec3 pivot = badge.transform().position();
  ExpectNear({pivot.x, pivot.y}, {1280 - 20 * s, 720 - 20 * s});  // world position = pivot
  // The centre lies 20 + 50 = 70 units in from both edges.
  ExpectNear(badge.ScreenCenter(), {1280 - 70 * s, 720 - 70 * s});
}

TEST_F(RectTransformTest, ResizingKeepsAnchoredPositionsAndStretchesChildren) {
  // Anchored to the whole canvas, a size delta of -40 leaves a margin of 20 on each side. The
  // corner child adds its own 5, which puts it at 25 from the left and 1080 - 25 = 1055 up.
  RectTransform& panel = Anchored(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
  RectTransform& corner = Anchored(&panel.gameObject(), {0, 1}, {0, 1}, {0, 1}, {50, 50}, {5, -5});
  RectTransform& centred =
      Anchored(&panel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {30, 0});
  ExpectNear(panel.size(), {1880, 1040});
  ExpectNear(corner.ScreenCorners()[1], {25, 1055});

  ui().SetScreenSize({1920, 1440});  // taller: the canvas grows in units too
  // The ratios are 1 and 4/3, so the scale is about 1.155 and the canvas about 1663 x 1247 units.
  const float s = Canvas::ScaleFor({1920, 1440}, {1920, 1080}, 0.5f);
  const Vec2 units{1920 / s, 1440 / s};
  ExpectNear(panel.size(), units - Vec2{40, 40});
  ExpectNear(corner.anchoredPosition(), {5, -5});
  ExpectNear(corner.ScreenCorners()[1], Vec2{25, 1440 / s - 25} * s);
  ExpectNear(centred.anchoredPosition(), {30, 0});
  ExpectNear(centred.ScreenCenter(), Vec2{960 + 30 * s, 720});

  // The margin grows from 20 to 50, and with the child's 5 the corner sits 55 units in.
  panel.SetSizeDelta({-100, -100});  // shrink the panel: its children hold their places in it
  ExpectNear(corner.ScreenCorners()[1], Vec2{55, 1440 / s - 55} * s);
}

TEST_F(RectTransformTest, TheTransformIsTheRecordOfWhereARectIs) {
  RectTransform& r = Anchored(nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 100});
  // The local position is measured from the canvas centre, the anchored one from the lower left
  // anchor: 200 - 960 = -760 and 100 - 540 = -440.
  ExpectNear({r.transform().localPosition().x, r.transform().localPosition().y}, {-760, -440});
  r.transform().SetLocalPosition({-700, -400, 0});  // code moving the widget directly
  ExpectNear(r.anchoredPosition(), {260, 140});

  r.SetPivot({0, 0});  // the anchored position stays; the rect moves around the pivot
  ExpectNear(r.anchoredPosition(), {260, 140});
  ExpectNear(r.ScreenCorners()[0], {260, 140});
  // The same offset now counts from the upper right corner, so the rect itself moves off the
  // screen.
  r.SetAnchors({1, 1}, {1, 1});
  ExpectNear(r.anchoredPosition(), {260, 140});
  ExpectNear(r.ScreenCorners()[0], {1920 + 260, 1080 + 140});
  r.SetSizeWithCurrentAnchors(0, 300);
  ExpectNear(r.size(), {300, 100});
}

TEST_F(RectTransformTest, ABadScreenSizeIsRefused) {
  // NaN needs a case of its own, since it compares false with any number and passes a plain "zero
  // or less" check.
  for (Vec2 bad :
       {Vec2{0, 720}, Vec2{1280, -1}, Vec2{std::numeric_limits<float>::quiet_NaN(), 720}}) {
    log().Clear();
    ui().SetScreenSize(bad);
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    // The fixture's starting size must survive each refusal.
    ExpectNear(ui().screenSize(), {1920, 1080});
  }
}

}  // namespace
}  // namespace eng::test
