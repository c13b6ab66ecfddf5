/*
 * Checks which object a tap at a point belongs to. A table of cases puts something around a button
 * at the screen centre and names the expected winner, covering sibling order, canvas order,
 * raycast flags and canvases without a raycaster. The remaining tests send real taps through the
 * driver or probe turned, scaled, masked and partly transparent rects. Most checks go through
 * HitAt, which turns the raycast result into a name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class HitTestTest : public UiFixture {
 protected:
  std::string HitAt(Vec2 p) {
    GameObject* hit = ui().Raycast(p);
    // A miss is given a name of its own, so that hits and misses compare as plain strings and
    // failures read well.
    return hit ? hit->name() : "(nothing)";
  }
};

struct HitCase {
  const char* what;
  // Builds what lies around a button at the screen centre.
  std::function<void(UiFixture&, Button& button)> build;
  const char* expected;
};

// Joins the HitAt helper with a HitCase parameter, so each entry in the table below runs as a test
// with its own fresh fixture.
class TopmostTargetTest : public HitTestTest, public ::testing::WithParamInterface<HitCase> {};

constexpr Vec2 kCentre{960, 540};

TEST_P(TopmostTargetTest, WinsTheTap) {
  // Made before the case builds its part, so whatever a case adds to the same parent is a later
  // sibling and in front unless the case moves it.
  Button& button = ButtonWidget("Button", kCentre, {100, 100});
  GetParam().build(*this, button);
  EXPECT_EQ(HitAt(kCentre), GetParam().expected);
}

Image& Overlay(UiFixture& t, GameObject* parent = nullptr) {
  return t.ImageWidget("Overlay", kCentre, {400, 400}, parent);
}

// Puts a full-screen image on a canvas of order 100 and gives the button its own canvas of order
// 888. It leaves out the raycaster on purpose: the two cases that use it differ just in whether
// they add one, which decides if the lifted button can be tapped.
Canvas& LiftedAboveShade(UiFixture& t, Button& button) {
  Canvas& top = t.RootCanvas("Top", 100);
  t.ImageWidget("Overlay", kCentre, {1920, 1080}, &top.gameObject());
  Canvas& lift = button.gameObject().AddComponent<Canvas>();
  lift.SetOverrideSorting(true);
  lift.SetSortingOrder(888);
  return lift;
}

// Instances are named by index, since GoogleTest does not accept the spaces and punctuation of the
// case descriptions in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostTargetTest,
    ::testing::Values(
        HitCase{"later sibling covers", [](UiFixture& t, Button&) { Overlay(t); }, "Overlay"},
        HitCase{"earlier sibling is behind",
                [](UiFixture& t, Button&) { Overlay(t).transform().SetAsFirstSibling(); },
                "Button"},
        HitCase{"not a raycast target",
                [](UiFixture& t, Button&) { Overlay(t).SetRaycastTarget(false); }, "Button"},
        HitCase{"inactive", [](UiFixture& t, Button&) { Overlay(t).gameObject().SetActive(false); },
                "Button"},
        HitCase{"under a group that lets taps through",
                [](UiFixture& t, Button&) {
                  GameObject& group = t.Widget("Group", {0, 0}, {1920, 1080});
                  group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                  Overlay(t, &group);
                },
                "Button"},
        HitCase{"canvas of a higher order, earlier in the hierarchy",
                [](UiFixture& t, Button&) {
                  Canvas& top = t.RootCanvas("Top", 5);
                  // Moved to the front of the hierarchy, where sibling order would put it behind
                  // the button, so a win can come from the canvas order alone.
                  top.transform().SetAsFirstSibling();
                  Overlay(t, &top.gameObject());
                },
                "Overlay"},
        HitCase{"canvas of a lower order, later in the hierarchy",
                [](UiFixture& t, Button&) { Overlay(t, &t.RootCanvas("Below", -1).gameObject()); },
                "Button"},
        HitCase{"canvas without a raycaster",
                [](UiFixture& t, Button&) {
                  Canvas& top = t.RootCanvas("Top", 5);
                  // RootCanvas comes with a raycaster. Removing it leaves the overlay drawn on a
                  // higher canvas but out of reach of taps.
                  t.world().DestroyImmediate(*top.GetComponent<CanvasRaycaster>());
                  Overlay(t, &top.gameObject());
                },
                "Button"},
        HitCase{"button lifted above the shade by a sorting canvas of its own",
                [](UiFixture& t, Button& b) {
                  LiftedAboveShade(t, b);
                  b.gameObject().AddComponent<CanvasRaycaster>();
                },
                "Button"},
        HitCase{"lifted without a raycaster: drawn above but not tappable",
                [](UiFixture& t, Button& b) { LiftedAboveShade(t, b); }, "Overlay"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::to_string(info.index); });

TEST_F(HitTestTest, TapOnALiftedButtonClicksItThroughTheOverlay) {
  Button& button = ButtonWidget("Step", {300, 300}, {100, 100});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  Canvas& dim = RootCanvas("Dim", 100);
  ImageWidget("Shade", {960, 540}, {1920, 1080}, &dim.gameObject());

  driver().Tap({300, 300});
  EXPECT_EQ(clicks, 0) << "the overlay takes the tap";

  Canvas& lift = button.gameObject().AddComponent<Canvas>();
  lift.SetOverrideSorting(true);
  lift.SetSortingOrder(888);
  // The sorting canvas lifts the drawing, and this makes the lifted button reachable for taps; the
  // test needs both.
  CanvasRaycaster& raycaster = button.gameObject().AddComponent<CanvasRaycaster>();
  driver().Tap({300, 300});
  EXPECT_EQ(clicks, 1);

  world().DestroyImmediate(raycaster);
  world().DestroyImmediate(lift);
  // With both components gone the button is back on the HUD's order, below the shade at 100, so
  // the count stays at 1.
  driver().Tap({300, 300});
  EXPECT_EQ(clicks, 1) << "put back under the overlay";
}

TEST_F(HitTestTest, RotatedScaledAndMaskedRects) {
  Image& bar = ImageWidget("Bar", {500, 500}, {200, 40});
  bar.transform().SetLocalEulerAngles({0, 0, 90});  // now 40 wide, 200 tall
  // Turned, the bar covers x 480 to 520 and y 400 to 600. The first point is inside only after the
  // turn, the second only before it.
  EXPECT_EQ(HitAt({500, 580}), "Bar");
  EXPECT_EQ(HitAt({580, 500}), "(nothing)");

  Image& big = ImageWidget("Big", {1200, 500}, {100, 100});
  big.transform().SetLocalScale({2, 2, 1});
  // Unscaled, the rect ends at x 1250; at twice the size it reaches 1300, so 1290 is a hit only if
  // the scale counts.
  EXPECT_EQ(HitAt({1290, 500}), "Big");
  big.transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitAt({1200, 500}), "(nothing)") << "a rect scaled flat takes no taps";

  GameObject& viewport = Widget("Viewport", {960, 200}, {200, 100});
  viewport.AddComponent<RectMask>();
  ImageWidget("Row", {100, 100}, {200, 100}, &viewport);  // its upper half sticks out
  // The viewport spans y 150 to 250 and the row 200 to 300. A tap at 220 is inside both, while 270
  // is inside the row but above the mask.
  EXPECT_EQ(HitAt({960, 220}), "Row");
  EXPECT_EQ(HitAt({960, 270}), "(nothing)") << "clipped by the mask";
}

TEST_F(HitTestTest, TransparentPixelsLetTapsThroughWhenTheSpriteIsKnown) {
  ImageWidget("Back", {600, 600}, {400, 400});
  Image& wedge = ImageWidget("Wedge", {600, 600}, {200, 200});
  wedge.SetSprite("wheel_slot");
  wedge.SetAlphaHitTestMinimumThreshold(0.2f);
  EXPECT_EQ(HitAt({550, 600}), "Wedge") << "no pixel data: the whole rect counts";

  std::vector<Vec2> sampled;
  // The sampler answers for one sprite and gives no value for others. It keeps a reference to the
  // local list, so no hit test may run through it once this test has ended.
  ui().SetSpriteAlphaSampler([&](std::string_view sprite, Vec2 uv) -> std::optional<float> {
    if (sprite != "wheel_slot") return std::nullopt;
    sampled.push_back(uv);
    return uv.x < 0.5f ? 0.1f : 0.2f;  // the left half is nearly clear
  });
  // The left half has alpha 0.1, below the threshold of 0.2, so the tap falls through to the image
  // behind.
  EXPECT_EQ(HitAt({550, 600}), "Back");
  EXPECT_EQ(HitAt({650, 600}), "Wedge") << "at the threshold counts";
  ASSERT_EQ(sampled.size(), 2u);
  // Wedge spans x 500 to 700, so a tap at 550 is a quarter of the way across, and y 600 is half
  // way up.
  EXPECT_NEAR(sampled[0].x, 0.25f, 1e-5f);
  EXPECT_NEAR(sampled[0].y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
