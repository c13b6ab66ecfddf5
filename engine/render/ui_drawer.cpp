/*
 * Turns the UI system's draw items into one ImGui draw list per frame. Draw collects the items,
 * has PrepareGlyphs bake and upload the glyphs they need, starts the list on the atlas texture,
 * and then hands the visible items to DrawImage or DrawText. Item corners run lower left, upper
 * left, upper right, lower right in screen pixels with y up, and pass through ToDisplay on their
 * way to the list. The helpers share screen_, toDisplay_ and items_, so Draw has to fill these
 * before it calls them.
 */
#include "engine/render/ui_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/render/sprite_shape.h"
#include "engine/render/ui_fill.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

ImU32 Packed(const Color& c) {
  // NaN and infinity become 0 before the clamp, since rounding a NaN to an integer gives no
  // defined value. A channel of 0.5 becomes lround(127.5) = 128.
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
  };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(float x, float y) { return {x, y}; }

// Widened to pointer size first, so the GL name fits ImGui's handle without a cast between
// different sizes.
ImTextureID TextureId(unsigned texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

}  // namespace

// Flips y as well as scaling: on a screen 1080 high with toDisplay_ at 0.5, y = 1000 lands (1080 -
// 1000) * 0.5 = 40 from the top.
UiDrawer::Point UiDrawer::ToDisplay(Vec2 p) const {
  return {p.x * toDisplay_, (screen_.y - p.y) * toDisplay_};
}

void UiDrawer::BeginList() {
  // The screen's clip rect, curve tessellation and anti-aliasing as ImGui has them this frame.
  shared_ = *ImGui::GetDrawListSharedData();
  // shared_ is a copy, so pointing its white pixel and line coordinates at the atlas leaves
  // ImGui's own lists alone. Solid shapes sample the white pixel; having it in the same texture as
  // the glyphs lets shapes and text share draw calls.
  ImTextureID texture = ImGui::GetIO().Fonts->TexID;
  if (atlas_.texture() != 0) {
    shared_.TexUvWhitePixel = atlas_.whiteUv();
    shared_.TexUvLines = atlas_.lineUvs();
    texture = TextureId(atlas_.texture());
  }
  // The reset empties the texture and clip stacks, so both need a fresh entry before anything is
  // drawn.
  list_._ResetForNewFrame();
  list_._OwnerName = "UI";
  list_.PushTextureID(texture);
  list_.PushClipRectFullScreen();
}

// Counts the list as it stands, leaving out commands that hold neither elements nor a callback and
// so draw nothing.
std::size_t UiDrawer::drawCalls() const {
  std::size_t calls = 0;
  for (const ImDrawCmd& cmd : list_.CmdBuffer) {
    if (cmd.ElemCount > 0 || cmd.UserCallback) ++calls;
  }
  return calls;
}

ImDrawList& UiDrawer::Draw(const UiSystem& ui, Vec2 screen, float toDisplay,
                           const CameraTextures& cameraTextures) {
  screen_ = screen;
  // A factor that is zero, negative, NaN or infinite would spoil every position, so 1 takes its
  // place.
  toDisplay_ = toDisplay > 0 && std::isfinite(toDisplay) ? toDisplay : 1;
  ui.CollectDrawItems(items_);
  // The order matters: the atlas opens its frame, glyphs are baked and uploaded, and only then
  // does BeginList pick up the atlas texture and white pixel that the drawing below relies on.
  atlas_.BeginFrame(ui.sharedFonts(), ++frame_);
  PrepareGlyphs(ui.fonts());
  BeginList();
  ImDrawList& list = list_;
  for (const UiDrawItem& item : items_) {
    // PrepareGlyphs skips items by the same alpha limit. Change both together, or text could be
    // drawn whose glyphs were never requested.
    if (!item.graphic || item.color.a <= 0.002f) continue;
    if (item.clipped) {
      // Screen rects grow upward; the display's grow downward.
      const Point lo = ToDisplay({item.clip.xMin(), item.clip.yMax()});
      const Point hi = ToDisplay({item.clip.xMax(), item.clip.yMin()});
      // The last argument intersects this rect with the clip already in force, so an item's clip
      // can only narrow it. The pop below has to stay under the same condition.
      list.PushClipRect(Im(lo.x, lo.y), Im(hi.x, hi.y), true);
    }
    if (item.graphic->kind() == GraphicKind::Image) {
      DrawImage(item, static_cast<const Image&>(*item.graphic), list, cameraTextures);
    } else {
      DrawText(item, static_cast<const Text&>(*item.graphic), ui.fonts(), list);
    }
    if (item.clipped) list.PopClipRect();
  }
  // Drops a trailing command that nothing was drawn into, such as one opened by the last
  // PopClipRect.
  list_._PopUnusedDrawCmd();
  return list_;
}

void UiDrawer::DrawImage(const UiDrawItem& item, const Image& image, ImDrawList& list,
                         const CameraTextures& cameraTextures) {
  // The reference points into looks_, and the next LookOf call may clear that table, so it must
  // not be kept beyond this image.
  const SpriteLook& look = LookOf(image.sprite());
  const Color& tint = look.tint;
  const ImU32 color = Packed(
      {item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b, item.color.a * tint.a});
  Point p[4];
  for (int i = 0; i < 4; ++i) p[i] = ToDisplay(item.corners[static_cast<std::size_t>(i)]);
  const ImVec2 ll = Im(p[0].x, p[0].y), ul = Im(p[1].x, p[1].y), ur = Im(p[2].x, p[2].y),
               lr = Im(p[3].x, p[3].y);
  // The middle of the diagonal is the centre of a turned rect too. For the same reason the width
  // and height are edge lengths, not the size of the bounding box.
  const ImVec2 centre = Im((p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f);
  const float width = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
  const float height = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
  // 8% of the shorter side and at least one pixel: an image of 200 by 50 gets an outline of 4.
  const float thickness = std::max(1.0f, std::min(width, height) * 0.08f);

  const SpriteShape shape = look.shape;
  // An icon wins over the shape. LookOf clears the icon of camera and video pictures, so those
  // still reach the switch.
  if (look.icon.icon != UiIcon::None) {
    DrawIcon(item, look.icon, list);
    return;
  }
  switch (shape) {
    case SpriteShape::CameraPicture: {
      // Reordered to run clockwise from the upper left, as DrawPicture pairs the corners with
      // texture coordinates. Without a lookup function the texture is 0 and nothing is drawn.
      const ImVec2 quad[4] = {ul, ur, lr, ll};
      DrawPicture(cameraTextures ? cameraTextures(CameraOfSprite(image.sprite())) : 0, quad, color,
                  list);
      break;
    }
    case SpriteShape::VideoPicture: {
      const ImVec2 quad[4] = {ul, ur, lr, ll};
      DrawPicture(videoTextures_ ? videoTextures_(VideoOfSprite(image.sprite())) : 0, quad, color,
                  list);
      break;
    }
    case SpriteShape::Circle:
      list.AddCircleFilled(centre, std::min(width, height) * 0.5f, color, 32);
      break;
    case SpriteShape::Ring:
      // A stroke is centred on its path, so the radius comes in by half the thickness to keep the
      // outer edge inside the rect: a square of 100 gets a stroke of 8 and a radius of 46.
      list.AddCircle(centre, std::min(width, height) * 0.5f - thickness * 0.5f, color, 32,
                     thickness);
      break;
    case SpriteShape::RectOutline:
      list.AddQuad(ll, ul, ur, lr, color, thickness);
      break;
    case SpriteShape::RoundedRect:
    case SpriteShape::RoundedOutline: {
      const bool filled = shape == SpriteShape::RoundedRect;
      // Upright rects (nearly all) round their corners; a turned one keeps them square.
      if (std::fabs(ll.x - ul.x) > 0.01f || std::fabs(ll.y - lr.y) > 0.01f) {
        if (filled) {
          list.AddQuadFilled(ll, ul, ur, lr, color);
        } else {
          list.AddQuad(ll, ul, ur, lr, color, thickness);
        }
        break;
      }
      // Corners of about 20 reference pixels, less on small rects.
      const float radius =
          std::min(std::min(width, height) * 0.25f, screen_.y * toDisplay_ * 0.018f);
      // Sorting the corners keeps lo at the upper left even for a mirrored image. On a display
      // 1080 high the radius is at most 19.44, and a button 40 high gets 40 * 0.25 = 10.
      const ImVec2 lo = Im(std::min(ll.x, ur.x), std::min(ll.y, ur.y));
      const ImVec2 hi = Im(std::max(ll.x, ur.x), std::max(ll.y, ur.y));
      if (filled) {
        list.AddRectFilled(lo, hi, color, radius);
      } else {
        // Half of the stroke, which is capped at 6 pixels here, moves inward so the outline does
        // not spill over the rect.
        const float inset = std::min(thickness, 6.0f) * 0.5f;
        list.AddRect(Im(lo.x + inset, lo.y + inset), Im(hi.x - inset, hi.y - inset), color, radius,
                     ImDrawFlags_None, std::min(thickness, 6.0f));
      }
      break;
    }
    case SpriteShape::Triangle:
      list.AddTriangleFilled(ll, Im((ul.x + ur.x) * 0.5f, (ul.y + ur.y) * 0.5f), lr, color);
      break;
    case SpriteShape::Rect:
      if (image.type() != ImageType::Filled) {
        list.AddQuadFilled(ll, ul, ur, lr, color);
        break;
      }
      // The call below appends, so the previous image's triangles have to go first. They stay in
      // screen coordinates until DrawFillTriangles converts them.
      triangles_.clear();
      AppendFillTriangles(item.corners, image.fillMethod(), image.fillOrigin(),
                          image.fillClockwise(), image.fillAmount(), triangles_);
      DrawFillTriangles(list, color);
      break;
  }
}

// Works out a sprite's look the first time its name is seen and keeps it, so the word matching is
// not repeated for each image in each frame.
const UiDrawer::SpriteLook& UiDrawer::LookOf(const std::string& sprite) {
  if (const auto found = looks_.find(std::string_view(sprite)); found != looks_.end()) {
    return found->second;
  }
  SpriteLook look{ShapeForSprite(sprite), IconForSprite(sprite), Color::white};
  // A picture named by its source ("video:skill_web_slam") is that picture, whatever its words.
  if (look.shape == SpriteShape::CameraPicture || look.shape == SpriteShape::VideoPicture) {
    look.icon = {};
  } else if (look.icon.icon == UiIcon::None) {
    look.tint = BackdropTint(sprite);
  }
  // The names come from data, a few dozen; a game that makes them up as it goes starts afresh.
  if (looks_.size() >= 1024) looks_.clear();
  return looks_.emplace(sprite, look).first->second;
}

void UiDrawer::DrawIcon(const UiDrawItem& item, IconLook look, ImDrawList& list) {
  const Point ll = ToDisplay(item.corners[0]), ul = ToDisplay(item.corners[1]),
              lr = ToDisplay(item.corners[3]);
  const float width = std::hypot(lr.x - ll.x, lr.y - ll.y);
  const float height = std::hypot(ul.x - ll.x, ul.y - ll.y);
  // Written as a negated comparison so that a NaN size returns too; the divisions below then never
  // meet a zero length.
  if (!(width > 0.5f) || !(height > 0.5f)) return;
  // The rect's own axes on the display, so a turned image turns its icon.
  const Point ex{(lr.x - ll.x) / width, (lr.y - ll.y) / width};
  const Point ey{(ul.x - ll.x) / height, (ul.y - ll.y) / height};
  float side = std::min(width, height);
  Point centre{ll.x + (ex.x * width + ey.x * height) * 0.5f,
               ll.y + (ex.y * width + ey.y * height) * 0.5f};
  Color tint = item.color;
  if (look.plate) {
    const ImU32 plate = Packed(item.color);
    // AddRectFilled draws upright rects only, so a turned plate, or one flipped left to right,
    // goes through the plain quad and has square corners.
    const bool upright = std::fabs(ex.y) < 1e-3f && ex.x > 0;
    if (upright) {
      list.AddRectFilled(Im(ll.x, ul.y), Im(lr.x, ll.y), plate, side * 0.16f);
    } else {
      const Point ur = ToDisplay(item.corners[2]);
      list.AddQuadFilled(Im(ll.x, ll.y), Im(ul.x, ul.y), Im(ur.x, ur.y), Im(lr.x, lr.y), plate);
    }
    // The glyph takes the plate's upper part; its label sits below.
    side = std::min(width * 0.8f, height * 0.46f);
    // On a plate of 100 by 100 the glyph's side is min(80, 46) = 46 and its centre lies 68 above
    // the lower edge, so it covers 45 to 91.
    centre = {ll.x + ex.x * width * 0.5f + ey.x * height * 0.68f,
              ll.y + ex.y * width * 0.5f + ey.y * height * 0.68f};
    // The plate has already taken the item's colour, so the glyph keeps its own colours and
    // follows only the alpha.
    tint = {1, 1, 1, item.color.a};
  }
  // Maps an icon point from a unit square with y up to the display: (0.5, 0.5) lands on the
  // centre, and with a side of 40, (0.5, 1) lies 20 pixels from it along the rect's up axis.
  auto at = [&](Vec2 p) {
    const float u = (p.x - 0.5f) * side, v = (p.y - 0.5f) * side;
    return ImVec2{centre.x + ex.x * u + ey.x * v, centre.y + ex.y * u + ey.y * v};
  };
  for (const IconShape& shape : IconShapes(look.icon)) {
    const Color c{shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b,
                  shape.color.a * tint.a};
    const ImU32 color = Packed(c);
    switch (shape.kind) {
      case IconShape::Kind::Disc:
        list.AddCircleFilled(at(shape.points[0]), shape.size * side, color);
        break;
      case IconShape::Kind::Ring:
        list.AddCircle(at(shape.points[0]), shape.size * side, color, 0,
                       std::max(1.0f, shape.width * side));
        break;
      case IconShape::Kind::Stroke: {
        iconPoints_.clear();
        for (const Vec2& p : shape.points) {
          iconPoints_.push_back(at(p));
        }
        const float w = std::max(1.0f, shape.width * side);
        list.AddPolyline(iconPoints_.data(), static_cast<int>(iconPoints_.size()), color,
                         shape.closed ? ImDrawFlags_Closed : ImDrawFlags_None, w);
        // Round joints: a thick line's corners would otherwise show notches.
        if (w > 2) {
          // A closed line has a joint at each point, while an open one skips its two ends: with
          // four points, discs go on points 1 and 2.
          for (std::size_t i = shape.closed ? 0 : 1;
               i + (shape.closed ? 0 : 1) < iconPoints_.size(); ++i) {
            list.AddCircleFilled(iconPoints_[i], w * 0.5f, color);
          }
        }
        break;
      }
      case IconShape::Kind::Polygon: {
        iconPoints_.clear();
        ImVec2 mid{0, 0};
        for (const Vec2& p : shape.points) {
          iconPoints_.push_back(at(p));
          mid.x += iconPoints_.back().x;
          mid.y += iconPoints_.back().y;
        }
        const float n = static_cast<float>(iconPoints_.size());
        mid = {mid.x / n, mid.y / n};
        // A fan from the middle fills star shapes too; without the fringe, its triangles meet
        // without seams, and a thin outline smooths the rim instead.
        const ImDrawListFlags flags = list.Flags;
        list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
        // The modulo joins the last point back to the first, which closes the fan.
        for (std::size_t i = 0; i < iconPoints_.size(); ++i) {
          list.AddTriangleFilled(mid, iconPoints_[i], iconPoints_[(i + 1) % iconPoints_.size()],
                                 color);
        }
        // The flag acts on whatever is added next, so it is put back before later shapes that want
        // smooth edges.
        list.Flags = flags;
        list.AddPolyline(iconPoints_.data(), static_cast<int>(iconPoints_.size()), color,
                         ImDrawFlags_Closed, 1.0f);
        break;
      }
    }
  }
}

void UiDrawer::DrawPicture(unsigned texture, const ImVec2* quad, unsigned color, ImDrawList& list) {
  if (texture == 0) return;
  // GL textures start at the bottom row: the upper corners take v = 1.
  list.AddImageQuad(TextureId(texture), quad[0], quad[1], quad[2], quad[3], Im(0, 1), Im(1, 1),
                    Im(1, 0), Im(0, 0), color);
}

void UiDrawer::DrawFillTriangles(ImDrawList& list, unsigned color) const {
  // The triangles of a fill share edges: anti-aliasing fringes each one on its own and leaves a
  // dark seam along every shared edge, so they are drawn without it.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // Comparing i + 2 with the size ignores an incomplete triple and avoids the unsigned wrap that
  // size() - 2 would have on an empty list.
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Point a = ToDisplay(triangles_[i]);
    const Point b = ToDisplay(triangles_[i + 1]);
    const Point c = ToDisplay(triangles_[i + 2]);
    list.AddTriangleFilled(Im(a.x, a.y), Im(b.x, b.y), Im(c.x, c.y), color);
  }
  list.Flags = flags;
}

// Gives the text's bounding box on the display and its letter size in display pixels. With a
// canvas scale of 2, a rect 50 high should be drawn 100 high; if its left edge measures 60, the
// scale becomes 2 * 0.6 = 1.2, and a font size of 20 comes out at 24 before toDisplay_.
UiDrawer::TextBox UiDrawer::TextBoxOf(const UiDrawItem& item, const Text& text) const {
  const Canvas* canvas = NearestCanvas(text.gameObject());
  float scale = canvas ? canvas->scaleFactor() : 1;
  // The scale of the transforms between the canvas and the text (a card turned to the back of a
  // carousel, a button that pops) shrinks its quad, and its letters with it.
  const float height = text.rectTransform().rect().height * scale;
  const Vec2 side = item.corners[1] - item.corners[0];
  const float drawn = std::sqrt(side.x * side.x + side.y * side.y);
  if (height > 0 && std::isfinite(drawn)) scale *= drawn / height;
  // Starts inside out, so the first corner sets all four sides. The top is the smaller y, since
  // the display grows downward.
  TextBox box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX,
              static_cast<float>(text.shownFontSize()) * scale * toDisplay_};
  for (const Vec2& corner : item.corners) {
    const Point d = ToDisplay(corner);
    box.left = std::min(box.left, d.x);
    box.right = std::max(box.right, d.x);
    box.top = std::min(box.top, d.y);
    box.bottom = std::max(box.bottom, d.y);
  }
  return box;
}

// Requests the glyphs of all visible text up front, so the atlas is baked and uploaded once before
// the list is built. Pixel size, bake size and layout are derived with the same calls as in
// DrawText and have to stay in step with them, or Find would look for a bake that was not
// requested.
void UiDrawer::PrepareGlyphs(const UiFonts& fonts) {
  for (const UiDrawItem& item : items_) {
    if (!item.graphic || item.color.a <= 0.002f || item.graphic->kind() != GraphicKind::Text) {
      continue;
    }
    const Text& text = static_cast<const Text&>(*item.graphic);
    const std::string& shown = text.displayText();
    const float pixels = TextBoxOf(item, text).pixels;
    if (shown.empty() || !(pixels >= 1)) continue;
    const float bake = UiFontAtlas::BakeSize(pixels);
    TextLayout(fonts, shown, text.runs()).ForEachGlyph(0, shown.size(), [&](const PlacedGlyph& g) {
      atlas_.Require(fonts.Face(g.bold), bake, g.shown);
    });
  }
  atlas_.BakeMissing();
  atlas_.Upload();
}

void UiDrawer::DrawText(const UiDrawItem& item, const Text& text, const UiFonts& fonts,
                        ImDrawList& list) {
  const std::string& shown = text.displayText();
  const TextBox box = TextBoxOf(item, text);
  // Without an atlas texture the list runs on ImGui's own font texture, where these glyph
  // coordinates would pick the wrong pixels. The negated comparison also turns away a NaN size.
  if (shown.empty() || !(box.pixels >= 1) || atlas_.texture() == 0) return;
  const float pixels = box.pixels;
  const float bakeSize = UiFontAtlas::BakeSize(pixels);
  // Glyph boxes are measured at the baked size and stretched to the wanted one: 30-pixel text from
  // a bake at 32 would use 0.9375.
  const float glyphScale = pixels / bakeSize;
  const TextLayout layout(fonts, shown, text.runs());
  const std::vector<TextRun>& runs = text.runs();
  const ImU32 plain = Packed(item.color);
  // Without a bold face, bold is the regular glyph struck twice, a hair apart.
  const float boldOffset = fonts.syntheticBold() ? std::max(1.0f, pixels / 24) : 0;

  // Layout sizes are in units of the font size, so an extent of 2 at 20 pixels makes a block of
  // 40. In a box 100 high, a fraction of 0.5 starts it 30 below the top.
  const float block = layout.Extent().y * pixels;
  float y = box.top + (box.bottom - box.top - block) * VerticalFractionFromTop(text.alignment());
  // The bake and its map are looked up again only when the face changes, and they carry over from
  // one line to the next.
  const UiFontAtlas::Bake* bake = nullptr;
  const FontFace* bakeFace = nullptr;
  AtlasPages::UvMap map;
  layout.ForEachLine([&](std::size_t begin, std::size_t end, float width) {
    // Lines start on whole pixels, while y itself keeps its fraction so that rounding does not add
    // up from line to line.
    const float x = std::floor(box.left + (box.right - box.left - width * pixels) *
                                              HorizontalFraction(text.alignment()));
    const float top = std::floor(y);
    y += pixels;
    layout.ForEachGlyph(begin, end, [&](const PlacedGlyph& g) {
      const FontFace& face = fonts.Face(g.bold);
      if (&face != bakeFace) {
        bakeFace = &face;
        bake = atlas_.Find(face, bakeSize);
        if (bake) map = atlas_.UvMapOf(*bake);
      }
      if (!bake || !bake->font) return;
      const ImFontGlyph* glyph = bake->font->FindGlyphNoFallback(static_cast<ImWchar>(g.shown));
      // A glyph skipped here leaves its gap, because g.x already holds each glyph's place in the
      // line.
      if (!glyph || !glyph->Visible) return;
      ImU32 color = plain;
      if (g.run >= 0 && runs[static_cast<std::size_t>(g.run)].hasColor) {
        // A run's own colour keeps the graphic's alpha.
        Color c = runs[static_cast<std::size_t>(g.run)].color;
        c.a *= item.color.a;
        color = Packed(c);
      }
      const float left = x + g.x * pixels;
      const ImVec2 a{left + glyph->X0 * glyphScale, top + glyph->Y0 * glyphScale};
      const ImVec2 b{left + glyph->X1 * glyphScale, top + glyph->Y1 * glyphScale};
      // A glyph's coordinates refer to its own bake; the map scales and shifts them to where that
      // bake sits in the atlas texture.
      const ImVec2 uvA{glyph->U0 * map.scaleU + map.offsetU, glyph->V0 * map.scaleV + map.offsetV};
      const ImVec2 uvB{glyph->U1 * map.scaleU + map.offsetU, glyph->V1 * map.scaleV + map.offsetV};
      // One quad takes six indices and four vertices, and PrimRectUV writes into space that must
      // be reserved first.
      list.PrimReserve(6, 4);
      list.PrimRectUV(a, b, uvA, uvB, color);
      // At 48 pixels the second strike sits 2 pixels to the right; at 24 and below it is 1.
      if (g.bold && boldOffset > 0) {
        list.PrimReserve(6, 4);
        list.PrimRectUV({a.x + boldOffset, a.y}, {b.x + boldOffset, b.y}, uvA, uvB, color);
      }
    });
  });
}

}  // namespace eng
