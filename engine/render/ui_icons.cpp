/*
 * Turns a sprite's name into a small coloured picture made of polygons, discs, rings and strokes.
 * IconForSprite runs the name through a backdrop filter and then an ordered rule table to choose
 * an icon and whether it sits on a button plate; IconShapes turns that icon into shapes. Build
 * computes the shapes once into a table indexed by the enum's value. BackdropTint separately gives
 * a backdrop's name its colour. A later shape covers the earlier ones, so the order within Build
 * is part of the picture.
 */
#include "engine/render/ui_icons.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/render/sprite_shape.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265f;

constexpr Color kGold{1.0f, 0.78f, 0.18f, 1};
constexpr Color kDarkGold{0.72f, 0.47f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Degrees run anticlockwise from the right, since y points up: 0 is right, 90 is the top.
// Polar({0.5, 0.5}, 0.47, 90) gives about (0.5, 0.97).
Vec2 Polar(Vec2 centre, float radius, float degrees) {
  const float r = degrees * kPi / 180;
  return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

IconShape Polygon(std::vector<Vec2> points, Color color) {
  IconShape s;
  s.kind = IconShape::Kind::Polygon;
  s.points = std::move(points);
  s.color = color;
  return s;
}

IconShape Disc(Vec2 centre, float radius, Color color) {
  IconShape s;
  s.kind = IconShape::Kind::Disc;
  s.points = {centre};
  s.size = radius;
  s.color = color;
  return s;
}

IconShape Ring(Vec2 centre, float radius, float width, Color color) {
  IconShape s = Disc(centre, radius, color);
  s.kind = IconShape::Kind::Ring;
  s.width = width;
  return s;
}

IconShape Stroke(std::vector<Vec2> points, float width, Color color, bool closed = false) {
  IconShape s;
  s.kind = IconShape::Kind::Stroke;
  s.points = std::move(points);
  s.width = width;
  s.closed = closed;
  s.color = color;
  return s;
}

// lo is the lower left corner and hi the upper right; the corners must go round in order, or the
// outline would cross itself.
IconShape Box(Vec2 lo, Vec2 hi, Color color) {
  return Polygon({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, color);
}

// points alternate between the outer and the inner radius, starting at the top.
IconShape StarPolygon(Vec2 centre, int tips, float outer, float inner, Color color) {
  std::vector<Vec2> points;
  // Each tip takes two points, so the step is 180 / tips degrees: with 5 tips the angles run 90
  // (outer), 126 (inner), 162 (outer) and so on through ten points. The float 180.0f keeps the
  // division fractional, as 8 tips need steps of 22.5.
  for (int i = 0; i < tips * 2; ++i) {
    points.push_back(Polar(centre, i % 2 == 0 ? outer : inner, 90 + 180.0f * i / tips));
  }
  return Polygon(std::move(points), color);
}

// Returns the shapes back to front. The switch has no default, so compilers that check enum
// switches can warn when an icon is added without a case.
std::vector<IconShape> Build(UiIcon icon) {
  switch (icon) {
    case UiIcon::None:
      return {};
    case UiIcon::Cash:
      return {Disc({0.5f, 0.5f}, 0.46f, kGold), Ring({0.5f, 0.5f}, 0.37f, 0.05f, kDarkGold),
              Stroke({{0.5f, 0.2f}, {0.5f, 0.8f}}, 0.06f, kDarkGold),
              Stroke({{0.63f, 0.64f},
                      {0.55f, 0.69f},
                      {0.43f, 0.69f},
                      {0.36f, 0.62f},
                      {0.39f, 0.54f},
                      {0.5f, 0.5f},
                      {0.61f, 0.46f},
                      {0.64f, 0.38f},
                      {0.57f, 0.31f},
                      {0.45f, 0.31f},
                      {0.36f, 0.36f}},
                     0.08f, kDarkGold)};
    case UiIcon::Energy: {
      // The second wedge is the first turned half round the centre, (x, y) becoming (1 - x, 1 -
      // y): the tip (0.64, 0.97) pairs with (0.36, 0.03). Change both together to keep the
      // symmetry.
      const Color yellow{1.0f, 0.86f, 0.1f, 1};
      // Two wedges that overlap in the middle band make the bolt.
      return {Polygon({{0.64f, 0.97f}, {0.22f, 0.43f}, {0.62f, 0.43f}}, yellow),
              Polygon({{0.36f, 0.03f}, {0.78f, 0.57f}, {0.38f, 0.57f}}, yellow)};
    }
    case UiIcon::Cell: {
      const Color shell{0.12f, 0.3f, 0.16f, 1}, charge{0.35f, 0.92f, 0.4f, 1};
      return {Box({0.08f, 0.24f}, {0.84f, 0.76f}, shell),
              Box({0.84f, 0.39f}, {0.93f, 0.61f}, shell), Box({0.14f, 0.3f}, {0.34f, 0.7f}, charge),
              Box({0.38f, 0.3f}, {0.58f, 0.7f}, charge), Box({0.62f, 0.3f}, {0.78f, 0.7f}, charge)};
    }
    case UiIcon::TechPart: {
      std::vector<Vec2> hexagon;
      for (int i = 0; i < 6; ++i) hexagon.push_back(Polar({0.5f, 0.5f}, 0.47f, 30.0f + 60.0f * i));
      return {Polygon(std::move(hexagon), {0.62f, 0.68f, 0.76f, 1}),
              Ring({0.5f, 0.5f}, 0.2f, 0.07f, {0.36f, 0.4f, 0.46f, 1}),
              Disc({0.5f, 0.5f}, 0.14f, {0.16f, 0.18f, 0.22f, 1})};
    }
    case UiIcon::Exp:
      return {Polygon({{0.5f, 0.97f}, {0.95f, 0.5f}, {0.5f, 0.03f}, {0.05f, 0.5f}},
                      {0.33f, 0.55f, 1.0f, 1}),
              Stroke({{0.3f, 0.48f}, {0.5f, 0.68f}, {0.7f, 0.48f}}, 0.1f, kWhite),
              Stroke({{0.3f, 0.3f}, {0.5f, 0.5f}, {0.7f, 0.3f}}, 0.1f, kWhite)};
    case UiIcon::Star:
      // A five-tipped star reaches less far down than up: its lower tips lie 0.5 * cos 36, about
      // 0.4, below the centre. A centre at 0.46 makes it span about 0.06 to 0.96.
      return {StarPolygon({0.5f, 0.46f}, 5, 0.5f, 0.2f, kGold)};
    case UiIcon::StarOff:
      return {StarPolygon({0.5f, 0.46f}, 5, 0.5f, 0.2f, {0.36f, 0.37f, 0.42f, 1})};
    case UiIcon::Lock: {
      const Color steel{0.78f, 0.8f, 0.84f, 1};
      std::vector<Vec2> shackle;
      // Thirteen points, 0 to 180 degrees in steps of 15, arch from the right over the top to the
      // left. The leg ends are then added at the front and the back, so the shackle is one line.
      for (int i = 0; i <= 12; ++i) shackle.push_back(Polar({0.5f, 0.62f}, 0.2f, 15.0f * i));
      shackle.insert(shackle.begin(), {0.7f, 0.45f});
      shackle.push_back({0.3f, 0.45f});
      // The legs end at 0.45, below the body's top edge at 0.54, so the body must be painted after
      // them to hide the ends.
      return {Stroke(std::move(shackle), 0.09f, steel), Box({0.18f, 0.06f}, {0.82f, 0.54f}, kGold),
              Disc({0.5f, 0.34f}, 0.07f, {0.3f, 0.2f, 0.05f, 1}),
              Box({0.47f, 0.16f}, {0.53f, 0.32f}, {0.3f, 0.2f, 0.05f, 1})};
    }
    case UiIcon::Health: {
      const Color red{0.92f, 0.2f, 0.26f, 1};
      return {Disc({0.31f, 0.64f}, 0.23f, red), Disc({0.69f, 0.64f}, 0.23f, red),
              Polygon({{0.09f, 0.58f}, {0.5f, 0.08f}, {0.91f, 0.58f}, {0.5f, 0.66f}}, red)};
    }
    case UiIcon::Check:
      return {Disc({0.5f, 0.5f}, 0.46f, {0.22f, 0.75f, 0.3f, 1}),
              Stroke({{0.27f, 0.5f}, {0.43f, 0.33f}, {0.74f, 0.67f}}, 0.11f, kWhite)};
    case UiIcon::Video:
      return {Polygon({{0.04f, 0.2f}, {0.04f, 0.8f}, {0.96f, 0.8f}, {0.96f, 0.2f}},
                      {0.9f, 0.22f, 0.2f, 1}),
              Polygon({{0.4f, 0.32f}, {0.4f, 0.68f}, {0.68f, 0.5f}}, kWhite)};
    case UiIcon::Chest:
    case UiIcon::ChestGold: {
      const bool gold = icon == UiIcon::ChestGold;
      const Color wood = gold ? kGold : Color{0.58f, 0.34f, 0.16f, 1};
      const Color band = gold ? kDarkGold : Color{0.36f, 0.2f, 0.09f, 1};
      // The gold chest's body is already kGold, so its plate needs a paler colour to stand out.
      const Color plate = gold ? Color{1, 0.95f, 0.7f, 1} : kGold;
      // The body ends at 0.56 and the lid begins at 0.6; the band from 0.54 to 0.62 covers that
      // gap, so it comes after both.
      return {Box({0.08f, 0.1f}, {0.92f, 0.56f}, wood),
              Polygon({{0.08f, 0.6f}, {0.16f, 0.84f}, {0.84f, 0.84f}, {0.92f, 0.6f}}, wood),
              Box({0.08f, 0.54f}, {0.92f, 0.62f}, band),
              Box({0.22f, 0.1f}, {0.3f, 0.84f}, band),
              Box({0.7f, 0.1f}, {0.78f, 0.84f}, band),
              Box({0.42f, 0.4f}, {0.58f, 0.64f}, plate)};
    }
    case UiIcon::Jump:
      return {Polygon({{0.5f, 0.94f}, {0.8f, 0.56f}, {0.2f, 0.56f}}, kWhite),
              Box({0.4f, 0.12f}, {0.6f, 0.6f}, kWhite)};
    case UiIcon::Swing: {
      std::vector<IconShape> web;
      const Vec2 c{0.5f, 0.5f};
      for (int i = 0; i < 6; ++i)
        web.push_back(Stroke({c, Polar(c, 0.47f, 60.0f * i)}, 0.05f, kWhite));
      // The rims use the spokes' angles, so their corners lie on the spokes, and closed strokes
      // join the sixth corner back to the first.
      for (float r : {0.2f, 0.36f}) {
        std::vector<Vec2> rim;
        for (int i = 0; i < 6; ++i) rim.push_back(Polar(c, r, 60.0f * i));
        web.push_back(Stroke(std::move(rim), 0.045f, kWhite, true));
      }
      return web;
    }
    case UiIcon::Zip:
      return {Disc({0.18f, 0.18f}, 0.1f, kWhite),
              Stroke({{0.22f, 0.22f}, {0.7f, 0.7f}}, 0.08f, kWhite),
              Polygon({{0.88f, 0.88f}, {0.5f, 0.8f}, {0.8f, 0.5f}}, kWhite)};
    case UiIcon::Attack:
      return {StarPolygon({0.5f, 0.5f}, 8, 0.48f, 0.24f, kWhite)};
    case UiIcon::Dodge:
      return {Stroke({{0.2f, 0.2f}, {0.46f, 0.5f}, {0.2f, 0.8f}}, 0.11f, kWhite),
              Stroke({{0.52f, 0.2f}, {0.78f, 0.5f}, {0.52f, 0.8f}}, 0.11f, kWhite)};
    case UiIcon::Trick: {
      std::vector<Vec2> loop;
      // Twenty-one points go clockwise from 120 to -160 degrees, 280 degrees in all, leaving an 80
      // degree gap in the circle.
      for (int i = 0; i <= 20; ++i) loop.push_back(Polar({0.5f, 0.5f}, 0.32f, 120 - 14.0f * i));
      // Copied before loop is moved into the stroke, as the arrowhead below is built around this
      // point.
      const Vec2 end = loop.back();
      return {
          Stroke(std::move(loop), 0.09f, kWhite),
          Polygon({Polar(end, 0.17f, 280), Polar(end, 0.17f, 160), Polar(end, 0.12f, 40)}, kWhite)};
    }
    case UiIcon::Focus: {
      std::vector<IconShape> sight = {Ring({0.5f, 0.5f}, 0.3f, 0.07f, kWhite),
                                      Disc({0.5f, 0.5f}, 0.06f, kWhite)};
      for (int i = 0; i < 4; ++i) {
        sight.push_back(
            Stroke({Polar({0.5f, 0.5f}, 0.16f, 90.0f * i), Polar({0.5f, 0.5f}, 0.45f, 90.0f * i)},
                   0.07f, kWhite));
      }
      return sight;
    }
    case UiIcon::Special:
      return {Polygon({{0.5f, 0.97f}, {0.6f, 0.5f}, {0.5f, 0.03f}, {0.4f, 0.5f}}, kWhite),
              Polygon({{0.03f, 0.5f}, {0.5f, 0.6f}, {0.97f, 0.5f}, {0.5f, 0.4f}}, kWhite),
              Disc({0.5f, 0.5f}, 0.12f, kWhite)};
    case UiIcon::Gadget: {
      std::vector<IconShape> gear = {Ring({0.5f, 0.5f}, 0.27f, 0.16f, kWhite)};
      for (int i = 0; i < 8; ++i) {
        // Each tooth spans 26 degrees at radius 0.3 but 18 at 0.47, which keeps its width nearly
        // even, about 0.135 at the base and 0.147 at the tip.
        const float a = 45.0f * i;
        gear.push_back(
            Polygon({Polar({0.5f, 0.5f}, 0.3f, a - 13), Polar({0.5f, 0.5f}, 0.47f, a - 9),
                     Polar({0.5f, 0.5f}, 0.47f, a + 9), Polar({0.5f, 0.5f}, 0.3f, a + 13)},
                    kWhite));
      }
      return gear;
    }
    case UiIcon::Car:
      return {Polygon({{0.06f, 0.28f}, {0.06f, 0.5f}, {0.94f, 0.5f}, {0.94f, 0.28f}}, kWhite),
              Polygon({{0.24f, 0.5f}, {0.34f, 0.72f}, {0.68f, 0.72f}, {0.8f, 0.5f}}, kWhite),
              Disc({0.27f, 0.26f}, 0.11f, kWhite), Disc({0.73f, 0.26f}, 0.11f, kWhite)};
    case UiIcon::Skin: {
      // The suit: head, shoulders to waist, the eyes' white lenses.
      const Color suit{0.85f, 0.16f, 0.18f, 1};
      // The lenses mirror each other about x = 0.5 and come last to stay on top of the head.
      return {Polygon({{0.2f, 0.04f},
                       {0.16f, 0.5f},
                       {0.3f, 0.62f},
                       {0.7f, 0.62f},
                       {0.84f, 0.5f},
                       {0.8f, 0.04f}},
                      suit),
              Disc({0.5f, 0.78f}, 0.19f, suit),
              Polygon({{0.37f, 0.82f}, {0.47f, 0.76f}, {0.45f, 0.72f}}, kWhite),
              Polygon({{0.63f, 0.82f}, {0.55f, 0.72f}, {0.53f, 0.76f}}, kWhite)};
    }
    case UiIcon::Person: {
      // A passer-by's portrait: coat to the shoulders, face, hair over the brow.
      const Color coat{0.3f, 0.42f, 0.62f, 1};
      const Color face{0.93f, 0.76f, 0.6f, 1};
      const Color hair{0.36f, 0.24f, 0.16f, 1};
      // The order matters: the face covers the coat's collar and the hair covers the face.
      return {Polygon({{0.12f, 0.04f},
                       {0.16f, 0.34f},
                       {0.34f, 0.46f},
                       {0.66f, 0.46f},
                       {0.84f, 0.34f},
                       {0.88f, 0.04f}},
                      coat),
              Disc({0.5f, 0.66f}, 0.21f, face),
              Polygon({{0.28f, 0.68f},
                       {0.34f, 0.84f},
                       {0.5f, 0.9f},
                       {0.66f, 0.84f},
                       {0.72f, 0.68f},
                       {0.5f, 0.76f}},
                      hair)};
    }
  }
  return {};
}

// Person must stay the last enumerator: the values run from 0 to 25, so the table has 26 entries.
// An icon added after Person would fall outside it and show nothing.
constexpr int kIconCount = static_cast<int>(UiIcon::Person) + 1;

bool AnyWord(std::string_view sprite, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (SpriteNameHasWord(sprite, w)) return true;
  }
  return false;
}

}  // namespace

IconLook IconForSprite(std::string_view sprite) {
  // Backdrop words win over everything else: a name with both "coin" and "panel" gets no icon and
  // no plate.
  if (sprite.empty() || AnyWord(sprite, {"bg", "background", "panel", "box", "frame", "border",
                                         "slot", "bar", "fill"})) {
    return {};
  }
  IconLook look;
  look.plate = SpriteNameHasWord(sprite, "button");
  // Skill and gadget pictures first: "skill_web_slam" is a skill, not the swing button.
  struct Rule {
    // This is a view of an array that lives as long as rules does, so a Rule must not be kept
    // beyond the call.
    std::initializer_list<std::string_view> words;
    UiIcon icon;
  };
  // The first matching rule wins, so order settles names that fit several: "lock" with "chest"
  // gives the padlock, and "cell" with "energy" the cell.
  const Rule rules[] = {
      {{"skill", "special"}, UiIcon::Special},
      {{"gadget"}, UiIcon::Gadget},
      {{"skin", "suit"}, UiIcon::Skin},
      // A dialogue's portrait: the hero in his suit, anyone else as a passer-by.
      {{"hero"}, UiIcon::Skin},
      {{"avatar", "portrait"}, UiIcon::Person},
      {{"lock", "locked", "padlock"}, UiIcon::Lock},
      {{"check", "tick", "claimed"}, UiIcon::Check},
      {{"video", "play"}, UiIcon::Video},
      {{"chest"}, UiIcon::Chest},
      {{"cash", "coin", "coins", "money"}, UiIcon::Cash},
      // An energy cell is a cell; energy alone is the bolt.
      {{"cell", "cells", "battery"}, UiIcon::Cell},
      {{"energy", "bolt", "lightning"}, UiIcon::Energy},
      {{"tech", "part", "parts", "nut"}, UiIcon::TechPart},
      {{"exp", "xp"}, UiIcon::Exp},
      {{"star", "stars"}, UiIcon::Star},
      {{"health", "heart"}, UiIcon::Health},
      {{"jump"}, UiIcon::Jump},
      {{"swing", "web"}, UiIcon::Swing},
      {{"zip"}, UiIcon::Zip},
      {{"attack", "punch", "fist"}, UiIcon::Attack},
      {{"dodge"}, UiIcon::Dodge},
      {{"trick"}, UiIcon::Trick},
      {{"focus"}, UiIcon::Focus},
      {{"car"}, UiIcon::Car},
  };
  for (const Rule& rule : rules) {
    if (AnyWord(sprite, rule.words)) {
      look.icon = rule.icon;
      break;
    }
  }
  // A second look at the name refines the winner, and only if the star rule won: "lock" with
  // "star" and "off" stays a padlock.
  if (look.icon == UiIcon::Star &&
      AnyWord(sprite, {"off", "disable", "disabled", "unlit", "empty"})) {
    look.icon = UiIcon::StarOff;
  }
  if (look.icon == UiIcon::Chest && SpriteNameHasWord(sprite, "gold"))
    look.icon = UiIcon::ChestGold;
  // A plate exists to carry a glyph, so a name such as "button" alone gives the same empty look as
  // a backdrop.
  if (look.icon == UiIcon::None) look.plate = false;
  return look;
}

Color BackdropTint(std::string_view sprite) {
  struct Rule {
    std::initializer_list<std::string_view> words;
    Color tint;
  };
  // Rarity comes before state: a name with "rare" and "selected" turns blue. White, the result
  // when nothing matches, leaves the image's own colour as it is.
  const Rule rules[] = {
      {{"legendary", "gold"}, {1.0f, 0.74f, 0.2f, 1}},
      {{"epic"}, {0.66f, 0.32f, 0.95f, 1}},
      {{"rare"}, {0.26f, 0.56f, 1.0f, 1}},
      {{"common"}, {0.58f, 0.6f, 0.66f, 1}},
      {{"unselected", "off"}, {0.4f, 0.42f, 0.48f, 1}},
      {{"selected", "on"}, {1.0f, 0.8f, 0.28f, 1}},
  };
  for (const Rule& rule : rules) {
    if (AnyWord(sprite, rule.words)) return rule.tint;
  }
  return Color::white;
}

// The spans point into a table that is never changed after it is built, so they stay valid while
// the program runs.
std::span<const IconShape> IconShapes(UiIcon icon) {
  // Built once, at first use.
  static const std::array<std::vector<IconShape>, kIconCount> shapes = [] {
    std::array<std::vector<IconShape>, kIconCount> all;
    for (int i = 0; i < kIconCount; ++i)
      all[static_cast<std::size_t>(i)] = Build(static_cast<UiIcon>(i));
    return all;
  }();
  const int index = static_cast<int>(icon);
  if (index < 0 || index >= kIconCount) return {};
  return shapes[static_cast<std::size_t>(index)];
}

}  // namespace eng
