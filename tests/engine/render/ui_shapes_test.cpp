/*
 * Checks the functions that turn a sprite's name into a shape, an icon and a tint, and a fill
 * setting into triangles. The name tests walk tables of names and expected results, many chosen
 * because two words in one name compete. The fill tests let AppendFillTriangles write into a
 * vector, then judge it with Area and Covers, which both read that vector as loose triangles of
 * three corners each. Area proves how much of the quad is filled, Covers proves which part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_shape.h"
#include "engine/render/ui_fill.h"
#include "engine/render/ui_icons.h"

namespace eng {
namespace {

// Two words in a name can decide together: "CircleButton"-like names give a plain Circle, but
// "CircleFrame" gives a Ring and "RoundFrame" a RoundedOutline.
TEST(SpriteShape, NamesPickTheShapeDrawnForThem) {
  const std::pair<const char*, SpriteShape> cases[] = {
      {"", SpriteShape::Rect},
      {"PanelBackground", SpriteShape::Rect},
      {"ButtonCircle", SpriteShape::Circle},
      {"joystick_knob", SpriteShape::Circle},
      {"RoundFrame", SpriteShape::RoundedOutline},
      {"CircleFrame", SpriteShape::Ring},
      {"panel round", SpriteShape::RoundedRect},
      {"button round", SpriteShape::RoundedRect},
      {"frame round", SpriteShape::RoundedOutline},
      {"RoundedCard", SpriteShape::RoundedRect},
      {"MapRing", SpriteShape::Ring},
      {"SlotBorder", SpriteShape::RectOutline},
      {"NavArrow", SpriteShape::Triangle},
      {"camera:Minimap", SpriteShape::CameraPicture},
      {"camera:", SpriteShape::Rect},  // names no camera
      {"video:ClipScreen", SpriteShape::VideoPicture},
      {"video:", SpriteShape::Rect},             // names no player
      {"VideoFrame", SpriteShape::RectOutline},  // only the prefix names a player
  };
  // A plain EXPECT with the name in its message, so that one wrong name does not hide the others
  // in the table.
  for (const auto& [name, shape] : cases) EXPECT_EQ(ShapeForSprite(name), shape) << name;
  EXPECT_EQ(CameraOfSprite("camera:Minimap"), "Minimap");
  EXPECT_EQ(VideoOfSprite("video:ClipScreen"), "ClipScreen");
  // Each prefix answers to its own function alone; another prefix, or none at all, gives an empty
  // name.
  EXPECT_EQ(VideoOfSprite("camera:ClipScreen"), "");
  EXPECT_EQ(CameraOfSprite("Minimap"), "");
}

// Where a name holds two known words, the table fixes which one wins: "locked_cash" is the Lock
// and not Cash, and "icon chest gold" is ChestGold and not the plain Chest.
TEST(UiIcons, NamesPickTheIconAndBackdropsStayShapes) {
  struct Case {
    const char* sprite;
    UiIcon icon;
    // Expected to be true just for button names that also yield an icon, such as
    // "hud_button_jump"; "button round" yields no icon and so no plate.
    bool plate;
  };
  const Case cases[] = {
      {"item_cash", UiIcon::Cash, false},
      {"CoinIcon", UiIcon::Cash, false},
      {"energy", UiIcon::Energy, false},
      {"EnergyCell", UiIcon::Cell, false},  // a cell of energy, not the bolt
      {"item_tech_part", UiIcon::TechPart, false},
      {"item_exp", UiIcon::Exp, false},
      {"starON", UiIcon::Star, false},
      {"starOFF", UiIcon::StarOff, false},
      {"star_disable", UiIcon::StarOff, false},
      {"locked_cash", UiIcon::Lock, false},
      {"item_health", UiIcon::Health, false},
      {"icon check", UiIcon::Check, false},
      {"icon video", UiIcon::Video, false},
      {"icon chest", UiIcon::Chest, false},
      {"icon chest gold", UiIcon::ChestGold, false},
      {"button round", UiIcon::None, false},
      {"skill_web_slam", UiIcon::Special, false},  // a skill's picture, not the swing glyph
      {"gadget_web_bomb", UiIcon::Gadget, false},
      {"hud_button_jump", UiIcon::Jump, true},
      {"ButtonSwing", UiIcon::Swing, true},
      {"hud_button_car", UiIcon::Car, true},
      {"skin_classic_suit", UiIcon::Skin, false},
      {"icon skin", UiIcon::Skin, false},
      {"avatar_hero", UiIcon::Skin, false},  // a dialogue's portraits
      {"avatar_victim", UiIcon::Person, false},
      {"PortraitShopkeeper", UiIcon::Person, false},
      {"start_button", UiIcon::None, false},  // "start" is no star; a plate needs an icon
      {"cash_box", UiIcon::None, false},
      {"exp_bar", UiIcon::None, false},
      {"wheel_slot_frame", UiIcon::None, false},
      {"PanelBackground", UiIcon::None, false},
      {"", UiIcon::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    const IconLook look = IconForSprite(c.sprite);
    EXPECT_EQ(look.icon, c.icon);
    EXPECT_EQ(look.plate, c.plate);
  }
  // Backdrops keep their shapes.
  EXPECT_EQ(ShapeForSprite("wheel_slot_frame"), SpriteShape::RectOutline);
}

TEST(UiIcons, BackdropsTakeTheColourTheirNameAsksFor) {
  const Color common = BackdropTint("panel rarity common");
  const Color rare = BackdropTint("panel rarity rare");
  const Color epic = BackdropTint("panel rarity epic");
  const Color legendary = BackdropTint("panel rarity legendary");
  const Color tints[] = {
      common, rare, epic, legendary, BackdropTint("panel tab on"), BackdropTint("panel tab off")};
  // Compares each pair once: j starts past i, so a tint never meets itself, and six tints make 15
  // comparisons.
  for (std::size_t i = 0; i < std::size(tints); ++i) {
    for (std::size_t j = i + 1; j < std::size(tints); ++j) {
      EXPECT_FALSE(tints[i] == tints[j]) << i << " and " << j << " look alike";
    }
  }
  // Only the balance of the channels is fixed, so the exact shades can be tuned as long as rare
  // leans to blue and legendary to red.
  EXPECT_GT(rare.b, rare.r);
  EXPECT_GT(legendary.r, legendary.b);
  // Plain backdrops and words inside other words keep the image's colour.
  for (const char* plain : {"panel", "button", "frame", "panel gone", "bar rounded", ""}) {
    // White means no tint. "panel gone" holds "on" inside "gone" and must not be taken for "panel
    // tab on", where it is a word of its own.
    EXPECT_TRUE(BackdropTint(plain) == Color::white) << plain;
  }
}

TEST(UiIcons, EveryIconHasShapesInsideItsSquare) {
  EXPECT_TRUE(IconShapes(UiIcon::None).empty());
  // Walks the enumeration by number from just after None up to Person. An icon added behind Person
  // is not visited until this bound moves with it.
  for (int i = 1; i <= static_cast<int>(UiIcon::Person); ++i) {
    SCOPED_TRACE(i);
    const auto shapes = IconShapes(static_cast<UiIcon>(i));
    ASSERT_FALSE(shapes.empty());
    for (const IconShape& s : shapes) {
      ASSERT_FALSE(s.points.empty());
      const bool round = s.kind == IconShape::Kind::Disc || s.kind == IconShape::Kind::Ring;
      // Fewer than three points enclose no area; the other kinds need only one point.
      if (s.kind == IconShape::Kind::Polygon) {
        EXPECT_GE(s.points.size(), 3u);
      }
      // How far the drawing extends beyond a point. Round kinds reach their radius plus half the
      // line width, the others half the width alone. A ring at 0.5 with size 0.4 and width 0.1
      // reaches 0.45, so it spans 0.05 to 0.95 and fits.
      const float reach = round ? s.size + s.width * 0.5f : s.width * 0.5f;
      for (const Vec2& p : s.points) {
        EXPECT_GE(p.x - reach, -1e-3f);
        EXPECT_LE(p.x + reach, 1 + 1e-3f);
        EXPECT_GE(p.y - reach, -1e-3f);
        EXPECT_LE(p.y + reach, 1 + 1e-3f);
      }
    }
  }
}

// A 2 x 2 square from (0, 0), as the UI hands out corners: lower left, upper left, upper right,
// lower right.
const std::array<Vec2, 4> kSquare = {Vec2{0, 0}, Vec2{0, 2}, Vec2{2, 2}, Vec2{2, 0}};

// Sums half the absolute cross product of two edges per triangle, so winding does not matter.
// Triangles that overlap count twice, which makes a fill that covers some spot two times fail on
// its area. For (0,0), (0,2), (0.5,2) the product is -1 and the area 0.5. The bound is written as
// i + 2 < size because size() - 2 would wrap around on an empty list.
float Area(const std::vector<Vec2>& t) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                      (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) *
            0.5f;
  }
  return area;
}

// Tells whether p lies in at least one triangle. Points on an edge count as inside, so a probe
// meant to be outside has to keep clear of the fill's border.
bool Covers(const std::vector<Vec2>& t, Vec2 p) {
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    // Positive when p is left of the line from a to b, negative when right of it, zero on it. With
    // a = (0,0), b = (2,0) and p = (1,1) it gives 2.
    auto side = [&](Vec2 a, Vec2 b) {
      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
    // All three signs agreeing means inside; both signs are accepted because the triangles may
    // wind either way.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// The area alone would accept the right amount on the wrong side, so each case also names one
// point that must be filled and one that must not.
TEST(UiFill, ShowsTheFillFractionOfTheQuadFromItsOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    // Varied by the radial cases only; the straight fills all pass true.
    bool clockwise;
    float amount;
    Vec2 inside;
    Vec2 outside;
    // Out of the square's 4: a straight fill of 0.25 gives 1 and of 0.5 gives 2. A radial quarter
    // from the middle of an edge is one whole 1 x 1 quadrant. At 0.9 the missing wedge is a right
    // triangle with legs 1 and tan 36 degrees, about 0.727, so 0.363 is missing and 3.637 remains.
    float area;  // a radial fill sweeps by angle, so its area follows the square's edge
  };
  // 90% clockwise from the right leaves the wedge of 36 degrees above the right edge's middle.
  const float wedge = 0.5f * std::tan(36 * 3.14159265f / 180);
  const Case cases[] = {
      {"horizontal from the left",
       FillMethod::Horizontal,
       FillOrigin::Left,
       true,
       0.25f,
       {0.2f, 1},
       {1, 1},
       1},
      {"horizontal from the right",
       FillMethod::Horizontal,
       FillOrigin::Right,
       true,
       0.25f,
       {1.8f, 1},
       {1, 1},
       1},
      {"vertical from the bottom",
       FillMethod::Vertical,
       FillOrigin::Bottom,
       true,
       0.5f,
       {1, 0.5f},
       {1, 1.5f},
       2},
      {"vertical from the top",
       FillMethod::Vertical,
       FillOrigin::Top,
       true,
       0.5f,
       {1, 1.5f},
       {1, 0.5f},
       2},
      // Clockwise from the bottom, a quarter turn sweeps the lower-left quarter.
      {"radial quarter",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       0.25f,
       {0.4f, 0.6f},
       {1.6f, 0.6f},
       1},
      {"radial quarter the other way",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       false,
       0.25f,
       {1.6f, 0.6f},
       {0.4f, 0.6f},
       1},
      {"radial from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.25f,
       {1.6f, 1.4f},
       {0.4f, 1.4f},
       1},
      {"radial most of the way",
       FillMethod::Radial360,
       FillOrigin::Right,
       true,
       0.9f,
       {0.2f, 1.8f},
       {1.95f, 1.2f},
       4 - wedge},
  };
  for (const Case& c : cases) {
    // A new list for each case, since the triangles are appended to whatever it already holds.
    std::vector<Vec2> t;
    AppendFillTriangles(kSquare, c.method, c.origin, c.clockwise, c.amount, t);
    EXPECT_NEAR(Area(t), c.area, 1e-4f) << c.what;
    EXPECT_TRUE(Covers(t, c.inside)) << c.what;
    EXPECT_FALSE(Covers(t, c.outside)) << c.what;
  }
}

// Bottom is no end of a horizontal fill, yet nothing and everything must come out the same for
// every method with this origin.
TEST(UiFill, EmptyAndFullFills) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    std::vector<Vec2> t;
    AppendFillTriangles(kSquare, m, FillOrigin::Bottom, true, 0, t);
    EXPECT_TRUE(t.empty());
    // The list was just shown to be empty, so the area measured next belongs to the full fill
    // alone.
    AppendFillTriangles(kSquare, m, FillOrigin::Bottom, true, 1, t);
    EXPECT_NEAR(Area(t), 4, 1e-4f);
    // Without this the full fill's triangles would still be there and the emptiness check below
    // could not hold.
    t.clear();
    // An amount that is not a number counts as nothing filled, and no corners computed from it get
    // into the list.
    AppendFillTriangles(kSquare, m, FillOrigin::Bottom, true, std::nanf(""), t);
    EXPECT_TRUE(t.empty());
  }
}

// Sides go by the order of the corners, not by the axes of the screen.
TEST(UiFill, FollowsATurnedQuad) {
  // The same square turned a quarter: its lower left now sits at (2, 0).
  const std::array<Vec2, 4> turned = {Vec2{2, 0}, Vec2{0, 0}, Vec2{0, 2}, Vec2{2, 2}};
  std::vector<Vec2> t;
  // The left edge runs from corner 0 at (2, 0) to corner 1 at (0, 0). A quarter of the way towards
  // the opposite edge gives the strip from y = 0 to 0.5, which is 2 wide and has area 1.
  AppendFillTriangles(turned, FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, t);
  EXPECT_NEAR(Area(t), 1, 1e-4f);
  EXPECT_TRUE(Covers(t, {1, 0.2f}));  // the quad's own left edge is the bottom of the screen
  EXPECT_FALSE(Covers(t, {0.2f, 1}));
}

}  // namespace
}  // namespace eng
