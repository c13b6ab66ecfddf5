#pragma once
// The game's icons, drawn as vector shapes since we ship no art, looked up by the words of a
// sprite's name (see SpriteNameHasWord):
//   cash, coin, money            a gold coin          energy, bolt, lightning   a lightning bolt
//   cell, battery                an energy cell       tech, part, nut           a tech part (nut)
//   exp, xp                      a level-up badge     star                      a gold star, grey
//                                                                               with off, disable,
//                                                                               unlit or empty
//   lock, locked, padlock        a padlock            health, heart             a heart
//   check, tick, claimed         a tick on a disc     video, play               a play button
//   chest                        a chest, gold with gold
//   jump, swing, web, zip, attack, punch, dodge, trick, focus, car    the HUD buttons' glyphs
//   skill, special               a sparkle            gadget                    a gear
//   skin, suit, hero             the hero's figure  avatar, portrait          a passer-by's face
// A name with a backdrop word (bg, background, panel, box, frame, border, slot, bar, fill) is a
// backdrop, not an icon; BackdropTint gives the colour its other words ask for (a rarity, a tab
// that is on or off). With the word "button" the icon is a glyph on a rounded plate of the
// image's own colour, in the plate's upper part so that a label fits below it.
//
// Shapes sit in a unit square, origin at its lower left, y up; each carries its own colour, which
// the image's colour tints. The window fits the square into the image's rect, keeping it square.
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace eng {

enum class UiIcon {
  None,
  Cash,
  Energy,
  Cell,
  TechPart,
  Exp,
  Star,
  StarOff,
  Lock,
  Health,
  Check,
  Video,
  Chest,
  ChestGold,
  Jump,
  Swing,
  Zip,
  Attack,
  Dodge,
  Trick,
  Focus,
  Special,
  Gadget,
  Car,
  Skin,
  Person,
};

struct IconLook {
  UiIcon icon = UiIcon::None;
  bool plate = false;  // a button: the glyph on a rounded plate
};

IconLook IconForSprite(std::string_view sprite);

// The colour a backdrop's name asks for, multiplied into the image's own: common grey, rare blue,
// epic purple, legendary or gold, "on"/"selected" bright, "off"/"unselected" dim; white otherwise.
Color BackdropTint(std::string_view sprite);

struct IconShape {
  enum class Kind {
    Polygon,  // points around a centre they are all visible from (convex or star-shaped)
    Disc,     // centre points[0], radius size
    Ring,     // centre points[0], radius size, line width
    Stroke,   // a line through the points, width; closed when asked
  };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;
  float size = 0;
  float width = 0;
  bool closed = false;
  Color color = Color::white;
};

// The icon's shapes, back to front; empty for None.
std::span<const IconShape> IconShapes(UiIcon icon);

}  // namespace eng
