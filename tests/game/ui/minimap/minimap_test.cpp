// The minimap: the turn angle's sign, the read-outs' rounding, the x-z range test, border icons
// (one per tracked icon out of range, gone when it comes back, is disabled or destroyed), the
// camera following the hero north-up or turned, and the icons' facing. Built from the shipped
// HUD templates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/ui/image.h"
#include "game/ui/minimap/border_icon.h"
#include "game/ui/minimap/minimap_camera.h"
#include "game/ui/minimap/minimap_icon.h"
#include "game/ui/minimap/minimap_manager.h"
#include "game/ui/minimap/navigation.h"
#include "game/ui/minimap/turn_angle.h"
#include "tests/game/ui/minimap/minimap_fixture.h"

namespace game::test {
namespace {

using eng::Quat;
using eng::Vec3;

// The sign is taken as seen from above, clockwise positive. Half a turn has no natural side, and
// the table settles it as +180. A vector of zero or almost zero length gives 0 instead of an
// undefined angle.
TEST(TurnAngle, SignFollowsTheTurnSeenFromAbove) {
  const Vec3 fwd{0, 0, 1};
  const Vec3 right{1, 0, 0};
  struct Case {
    const char* name;
    Vec3 from;
    Vec3 to;
    float expected;
  } cases[] = {
      {"forward to right is clockwise", fwd, right, 90},
      {"forward to left is counter-clockwise", fwd, -right, -90},
      {"right to forward is counter-clockwise", right, fwd, -90},
      {"left to forward is clockwise", -right, fwd, 90},
      {"half a turn", fwd, -fwd, 180},
      {"diagonal right", fwd, {1, 0, 1}, 45},
      {"diagonal left", fwd, {-1, 0, 1}, -45},
      {"lengths do not count", fwd * 10, right * 0.1f, 90},
      {"no length", Vec3{}, fwd, 0},
      {"almost no length", fwd, {1e-6f, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(TurnAngle(c.from, c.to), c.expected, 1e-3f);
  }
  // The navigator's angle runs from its second vector to its first.
  EXPECT_NEAR(Navigation::GetAngle(right, fwd), 90, 1e-3f);
  // Swapping the arguments flips the sign, so a caller that mixes up their order turns the wrong
  // way.
  EXPECT_NEAR(Navigation::GetAngle(fwd, right), -90, 1e-3f);
}

// Halves go up, so 12.5 reads "13m". Infinity and NaN have no whole number to round to and both
// give the same large, finite text.
TEST(MetresText, RoundsToWholeMetres) {
  struct Case {
    float metres;
    const char* expected;
  } cases[] = {
      {12.6f, "13m"},
      {12.4f, "12m"},
      {12.5f, "13m"},
      {0, "0m"},
      {0.49f, "0m"},
      {999.7f, "1000m"},
      {std::numeric_limits<float>::infinity(), "1000000000m"},
      {std::numeric_limits<float>::quiet_NaN(), "1000000000m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_EQ(MetresText(c.metres), c.expected);
  }
}

// The camera stands over x 10, z -5 with a size of 50, and the limit itself is out: x 60 is
// exactly 50 away. On the diagonal, 35.36 each way is about 50.01 and out, while 35.3 each way is
// about 49.92 and in. A height of 1000 changes nothing.
TEST_F(MinimapFixture, RangeCountsOnlyTheGroundDistance) {
  mapCamera->transform().SetPosition({10, 400, -5});
  mapLens->SetOrthographicSize(50);
  struct Case {
    const char* name;
    Vec3 at;
    bool inRange;
  } cases[] = {
      {"exactly the size away is out", {60, 0, -5}, false},
      {"just inside", {59.9f, 0, -5}, true},
      {"the centre", {10, 0, -5}, true},
      {"far above, inside on the ground", {10, 1000, 40}, true},
      {"far below, inside on the ground", {10, -1000, -54}, true},
      {"diagonal just outside", {45.36f, 0, 30.36f}, false},
      {"diagonal just inside", {45.3f, 0, 30.3f}, true},
  };
  // One untracked icon is moved through the rows. No frame runs in between, so the range must be
  // worked out from the current positions on each call.
  MinimapIcon& icon = Icon("probe", {}, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    icon.transform().SetPosition(c.at);
    EXPECT_EQ(icon.isInMinimapRange(), c.inRange);
  }
}

// The three icons separate the two conditions: one is tracked and far, one tracked but near, one
// far but untracked. Only the first may get a border icon.
TEST_F(MinimapFixture, OneBorderIconPerTrackedIconOutOfRange) {
  MinimapIcon& far = Icon("far", {200, 0, 0}, true);
  Icon("near", {10, 0, 0}, true);
  Icon("untracked", {-200, 0, 0}, false);
  Step(3);
  ASSERT_EQ(BorderIcons().size(), 1u);
  EXPECT_EQ(BorderIcons()[0]->icon.Get(), &far);
  EXPECT_TRUE(far.isOnBorder);
  {
    SCOPED_TRACE("the rim image takes the icon's sprite and colour");
    const eng::Image* image = BorderIcons()[0]->borderIcon->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), "mission_fist_icon");
    EXPECT_EQ(image->color(), kMarkColor);
  }
  {
    SCOPED_TRACE("back in range: removed; out again: a new one");
    // 20 m is inside the 50 m view and 300 m is outside, so the border icon has to go and then
    // come back.
    far.transform().SetPosition({20, 0, 0});
    Step(2);
    EXPECT_TRUE(BorderIcons().empty());
    EXPECT_FALSE(far.isOnBorder);
    far.transform().SetPosition({0, 0, 300});
    Step(2);
    EXPECT_EQ(BorderIcons().size(), 1u);
  }
}

// The blocks build on one another. Each of the first three ends with the icon enabled, out of
// range and shown once on the rim, which is where the next one starts. Destroying the icon
// therefore has to come last.
TEST_F(MinimapFixture, BorderIconGoesWithADisabledOrDestroyedIcon) {
  MinimapIcon& far = Icon("far", {200, 0, 0}, true);
  Step(2);
  ASSERT_EQ(BorderIcons().size(), 1u);
  {
    SCOPED_TRACE("the icon's object switched off");
    far.gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(BorderIcons().empty());
    EXPECT_FALSE(far.isOnBorder);
    far.gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(BorderIcons().size(), 1u) << "re-enabled while still out of range";
  }
  {
    SCOPED_TRACE("the icon component disabled");
    far.SetEnabled(false);
    Step();
    EXPECT_TRUE(BorderIcons().empty());
    far.SetEnabled(true);
    Step(2);
    EXPECT_EQ(BorderIcons().size(), 1u);
  }
  {
    SCOPED_TRACE("disabled and enabled again within one frame: still exactly one");
    // No frame runs between the two calls. A removal left over from the first must not take away
    // the new border icon, nor may the old one stay beside it.
    far.SetEnabled(false);
    far.SetEnabled(true);
    Step(3);
    EXPECT_EQ(BorderIcons().size(), 1u);
    EXPECT_EQ(BorderIcons()[0]->icon.Get(), &far);
  }
  {
    SCOPED_TRACE("the icon destroyed");
    // The reference far must not be used after this line. The manager has to drop the icon from
    // its list as well as from the rim.
    world().Destroy(far.gameObject());
    Step(2);
    EXPECT_TRUE(BorderIcons().empty());
    EXPECT_TRUE(minimap->iconList.empty());
  }
}

// The rim angle grows counter-clockwise, so it equals the view's yaw minus the icon's bearing. An
// icon to the right has bearing 90: facing north gives 0 - 90 = -90, and turning the view to 90
// gives 90 - 90 = 0.
TEST_F(MinimapFixture, BorderIconTurnsTowardItsIconAsTheViewFaces) {
  MinimapIcon& icon = Icon("mark", {0, 0, 300}, true);
  struct Case {
    const char* name;
    Vec3 at;
    float viewYaw;
    float expected;
  } cases[] = {
      {"straight ahead: top of the rim", {0, 0, 300}, 0, 0},
      {"behind", {0, 0, -300}, 0, 180},
      {"to the right: swung clockwise", {300, 0, 0}, 0, -90},
      {"to the left", {-300, 0, 0}, 0, 90},
      {"to the right, the view turned to it", {300, 0, 0}, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    icon.transform().SetPosition(c.at);
    mainCamera->transform().SetEulerAngles({0, c.viewYaw, 0});
    Step(2);
    ASSERT_EQ(BorderIcons().size(), 1u);
    // Compared around the circle, since an expected -90 may be read back as 270.
    EXPECT_NEAR(AngleDiff(BorderIcons()[0]->transform().localEulerAngles().z, c.expected), 0,
                0.05f);
  }
}

// Takes the map through both modes with the hero at x 30, z -20. The map camera copies his x and
// z, and of the main camera's angles it uses the yaw alone: the pitch of 20 does not tilt the map.
TEST_F(MinimapFixture, CameraFollowsTheHeroNorthUpWhenLocked) {
  MakeHero(true);
  hero->transform().SetPosition({30, 7, -20});
  mainCamera->transform().SetEulerAngles({20, 90, 0});
  Step();
  EXPECT_EQ(mapCamera->transform().position(), (Vec3{30, 400, -20})) << "keeps its own height";
  EXPECT_NEAR(Quat::Angle(mapCamera->transform().rotation(), Quat::Euler(90, 90, 0)), 0, 0.05f)
      << "turned with the view";

  minimap->SetCameraMode(true);
  MinimapIcon& ahead = Icon("ahead", {330, 0, -20}, true);  // ahead of the view, east
  Step(2);
  EXPECT_NEAR(Quat::Angle(mapCamera->transform().rotation(), Quat::Euler(90, 0, 0)), 0, 0.05f)
      << "north up";
  ASSERT_EQ(BorderIcons().size(), 1u);
  EXPECT_EQ(BorderIcons()[0]->icon.Get(), &ahead);
  // A north-up map shows the east at the rim's right whichever way the view faces.
  EXPECT_NEAR(AngleDiff(BorderIcons()[0]->transform().localEulerAngles().z, -90), 0, 0.05f)
      << "an icon to the east sits on the right of a north-up rim";
  // Moves the icon to 300 m due north of the hero, from z -20 to z 280, and turns the view south,
  // so a rim that still followed the view would give 180 instead of 0.
  ahead.transform().SetPosition({30, 0, 280});
  mainCamera->transform().SetEulerAngles({20, 180, 0});
  Step(2);
  ASSERT_EQ(BorderIcons().size(), 1u);
  EXPECT_NEAR(AngleDiff(BorderIcons()[0]->transform().localEulerAngles().z, 0), 0, 0.05f)
      << "an icon to the north sits at the top, though the view faces south";
  minimap->SetCameraMode(false);
  Step(2);
  EXPECT_NEAR(AngleDiff(BorderIcons()[0]->transform().localEulerAngles().z, 180), 0, 0.05f)
      << "unlocked, the map turns with the view, and the north is behind it";

  // The icon is 300 m from the hero, so a size of 400 brings it into range without either of them
  // moving.
  minimap->SetCameraSize(400);
  EXPECT_EQ(mapLens->orthographicSize(), 400);
  Step(2);
  EXPECT_TRUE(BorderIcons().empty()) << "a bigger view takes the icon in";
}

// Both icons end up lying flat with a pitch of 90 but take their yaw from different sources. The
// alwaysUp one uses the main camera's 40 and ignores its pitch of 15. The other follows its
// parent: the carrier's 30 less a quarter turn is -60.
TEST_F(MinimapFixture, IconsLieFlatUprightOrTurnedWithTheirParent) {
  mainCamera->transform().SetEulerAngles({15, 40, 0});
  eng::GameObject& carrier = CreateObject("carrier");
  carrier.transform().SetEulerAngles({0, 30, 0});
  MinimapIcon& upright = Icon("upright", {}, false);
  upright.alwaysUp = true;
  MinimapIcon& turned = Icon("turned", {}, false);
  turned.transform().SetParent(&carrier.transform());
  Step();
  EXPECT_NEAR(Quat::Angle(upright.transform().rotation(), Quat::Euler(90, 40, 0)), 0, 0.05f);
  EXPECT_NEAR(Quat::Angle(turned.transform().rotation(), Quat::Euler(90, -60, 0)), 0, 0.05f);
}

}  // namespace
}  // namespace game::test
