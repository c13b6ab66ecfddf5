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
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

ImU32 Packed(const Color& c) {
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
  };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(float x, float y) { return {x, y}; }

}  // namespace

UiDrawer::Point UiDrawer::ToDisplay(Vec2 p) const {
  return {p.x * toDisplay_, (screen_.y - p.y) * toDisplay_};
}

void UiDrawer::Draw(const UiSystem& ui, ImDrawList& list, Vec2 screen, float toDisplay,
                    const CameraTextures& cameraTextures) {
  screen_ = screen;
  toDisplay_ = toDisplay > 0 && std::isfinite(toDisplay) ? toDisplay : 1;
  ui.CollectDrawItems(items_);
  for (const UiDrawItem& item : items_) {
    if (!item.graphic || item.color.a <= 0.002f) continue;
    if (item.clipped) {
      // Screen rects grow upward; the display's grow downward.
      const Point lo = ToDisplay({item.clip.xMin(), item.clip.yMax()});
      const Point hi = ToDisplay({item.clip.xMax(), item.clip.yMin()});
      list.PushClipRect(Im(lo.x, lo.y), Im(hi.x, hi.y), true);
    }
    if (item.graphic->kind() == GraphicKind::Image) {
      DrawImage(item, static_cast<const Image&>(*item.graphic), list, cameraTextures);
    } else {
      DrawText(item, static_cast<const Text&>(*item.graphic), list);
    }
    if (item.clipped) list.PopClipRect();
  }
}

void UiDrawer::DrawImage(const UiDrawItem& item, const Image& image, ImDrawList& list,
                         const CameraTextures& cameraTextures) {
  const ImU32 color = Packed(item.color);
  Point p[4];
  for (int i = 0; i < 4; ++i) p[i] = ToDisplay(item.corners[static_cast<std::size_t>(i)]);
  const ImVec2 ll = Im(p[0].x, p[0].y), ul = Im(p[1].x, p[1].y), ur = Im(p[2].x, p[2].y),
               lr = Im(p[3].x, p[3].y);
  const ImVec2 centre = Im((p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f);
  const float width = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
  const float height = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
  const float thickness = std::max(1.0f, std::min(width, height) * 0.08f);

  switch (ShapeForSprite(image.sprite())) {
    case SpriteShape::CameraPicture: {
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
      list.AddCircle(centre, std::min(width, height) * 0.5f - thickness * 0.5f, color, 32,
                     thickness);
      break;
    case SpriteShape::RectOutline:
      list.AddQuad(ll, ul, ur, lr, color, thickness);
      break;
    case SpriteShape::Triangle:
      list.AddTriangleFilled(ll, Im((ul.x + ur.x) * 0.5f, (ul.y + ur.y) * 0.5f), lr, color);
      break;
    case SpriteShape::Rect:
      if (image.type() != ImageType::Filled) {
        list.AddQuadFilled(ll, ul, ur, lr, color);
        break;
      }
      triangles_.clear();
      AppendFillTriangles(item.corners, image.fillMethod(), image.fillOrigin(),
                          image.fillClockwise(), image.fillAmount(), triangles_);
      DrawFillTriangles(list, color);
      break;
  }
}

void UiDrawer::DrawPicture(unsigned texture, const ImVec2* quad, unsigned color,
                           ImDrawList& list) {
  if (texture == 0) return;
  // GL textures start at the bottom row: the upper corners take v = 1.
  list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), quad[0],
                    quad[1], quad[2], quad[3], Im(0, 1), Im(1, 1), Im(1, 0), Im(0, 0), color);
}

void UiDrawer::DrawFillTriangles(ImDrawList& list, unsigned color) const {
  // The triangles of a fill share edges: anti-aliasing fringes each one on its own and leaves a
  // dark seam along every shared edge, so they are drawn without it.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Point a = ToDisplay(triangles_[i]);
    const Point b = ToDisplay(triangles_[i + 1]);
    const Point c = ToDisplay(triangles_[i + 2]);
    list.AddTriangleFilled(Im(a.x, a.y), Im(b.x, b.y), Im(c.x, c.y), color);
  }
  list.Flags = flags;
}

void UiDrawer::DrawText(const UiDrawItem& item, const Text& text, ImDrawList& list) {
  const std::string& shown = text.displayText();
  if (shown.empty()) return;
  const Canvas* canvas = NearestCanvas(text.gameObject());
  const float scale = canvas ? canvas->scaleFactor() : 1;
  const float size = std::max(1.0f, static_cast<float>(text.fontSize()) * scale * toDisplay_);
  ImFont* font = ImGui::GetFont();

  float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
  for (const Vec2& corner : item.corners) {
    const Point d = ToDisplay(corner);
    left = std::min(left, d.x);
    right = std::max(right, d.x);
    top = std::min(top, d.y);
    bottom = std::max(bottom, d.y);
  }
  const ImVec2 block =
      font->CalcTextSizeA(size, FLT_MAX, 0, shown.data(), shown.data() + shown.size());
  const float x = left + (right - left - block.x) * HorizontalFraction(text.alignment());
  const float y = top + (bottom - top - block.y) * VerticalFractionFromTop(text.alignment());

  const auto& runs = text.runs();
  if (runs.empty()) {
    list.AddText(font, size, Im(x, y), Packed(item.color), shown.data(),
                 shown.data() + shown.size());
    return;
  }
  // Run by run along the lines; a run's own colour keeps the graphic's alpha.
  float penX = x, penY = y;
  for (const TextRun& run : runs) {
    const std::size_t end = std::min(run.begin + run.length, shown.size());
    Color c = run.hasColor ? run.color : item.color;
    if (run.hasColor) c.a *= item.color.a;
    const ImU32 packed = Packed(c);
    std::size_t from = std::min(run.begin, end);
    while (from < end) {
      const std::size_t newline = shown.find('\n', from);
      const std::size_t to = newline == std::string::npos || newline >= end ? end : newline;
      const char* a = shown.data() + from;
      const char* b = shown.data() + to;
      list.AddText(font, size, Im(penX, penY), packed, a, b);
      if (run.bold) list.AddText(font, size, Im(penX + 1, penY), packed, a, b);
      penX += font->CalcTextSizeA(size, FLT_MAX, 0, a, b).x;
      if (to < end) {  // the newline
        penX = x;
        penY += size;
        from = to + 1;
      } else {
        from = to;
      }
    }
  }
}

}  // namespace eng
