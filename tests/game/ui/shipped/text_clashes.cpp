/*
 * Works out which texts collide on screen by comparing the boxes their letters fill instead of
 * their full rects. After a layout update it takes the UI's draw items in order, keeps the visible
 * non-empty texts with their positions in that list, and tests them pairwise. An overlap is
 * dropped when a later opaque image covers the shared spot. The position in the draw list decides
 * both which text is the lower one and which images can hide it.
 */
#include "tests/game/ui/shipped/text_clashes.h"

#include <algorithm>
#include <cfloat>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_alignment.h"
#include "engine/ui/ui_system.h"

namespace game::test {

namespace {

// Starts inside out so that the first corner sets all four sides. The result is the upright box
// around the corners, even if they are rotated.
ScreenBox BoxAround(const std::array<eng::Vec2, 4>& corners) {
  ScreenBox box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const eng::Vec2& c : corners) {
    box.left = std::min(box.left, c.x);
    box.right = std::max(box.right, c.x);
    box.bottom = std::min(box.bottom, c.y);
    box.top = std::max(box.top, c.y);
  }
  return box;
}

// The room the letters take inside the text's box, placed by its alignment.
ScreenBox InkOf(const eng::UiDrawItem& item, const eng::Text& text, const eng::UiFonts& fonts) {
  const ScreenBox box = BoxAround(item.corners);
  const eng::Canvas* canvas = eng::NearestCanvas(text.gameObject());
  // The layout's extent is multiplied by this pixel size: a shown size of 20 under a canvas scale
  // of 1.5 gives 30. Without a canvas the scale is 1.
  const float pixels =
      static_cast<float>(text.shownFontSize()) * (canvas ? canvas->scaleFactor() : 1);
  const eng::Vec2 extent =
      eng::TextLayout(fonts, text.displayText(), text.runs()).Extent() * pixels;
  // The alignment fraction splits the spare room: in a box from 0 to 100, letters 40 wide at
  // fraction 0.5 start at 30.
  const float left =
      box.left + (box.right - box.left - extent.x) * eng::HorizontalFraction(text.alignment());
  const float top =
      box.top - (box.top - box.bottom - extent.y) * eng::VerticalFractionFromTop(text.alignment());
  return {left, top - extent.y, left + extent.x, top};
}

// Shared edges count as contained, so an image exactly as large as the spot hides it.
bool Contains(const ScreenBox& outer, const ScreenBox& inner) {
  return outer.left <= inner.left && outer.right >= inner.right && outer.bottom <= inner.bottom &&
         outer.top >= inner.top;
}

}  // namespace

ScreenBox ScreenBoxOf(const eng::GameObject& object) {
  const eng::RectTransform* rect = object.GetComponent<eng::RectTransform>();
  // An object without a RectTransform gives an all-zero box, not an error.
  return rect ? BoxAround(rect->ScreenCorners()) : ScreenBox{};
}

std::vector<TextClash> VisibleTextClashes(eng::World& world) {
  eng::UiSystem& ui = eng::UiSystem::Of(world);
  ui.UpdateLayout();
  std::vector<eng::UiDrawItem> items;
  ui.CollectDrawItems(items);
  struct Shown {
    std::size_t at;
    ScreenBox ink;
    const eng::Text* text;
  };
  std::vector<Shown> texts;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const eng::Graphic* g = items[i].graphic;
    if (!g || g->kind() != eng::GraphicKind::Text || items[i].color.a <= 0.01f) continue;
    const auto& text = static_cast<const eng::Text&>(*g);
    if (text.displayText().empty()) continue;
    texts.push_back({i, InkOf(items[i], text, ui.fonts()), &text});
  }
  // Hidden at the spot: an opaque picture drawn after the text covers all of it.
  const auto hidden = [&](std::size_t textAt, const ScreenBox& spot) {
    // One image must cover the whole spot by itself; two that each cover half of it do not hide
    // it.
    for (std::size_t k = textAt + 1; k < items.size(); ++k) {
      const eng::Graphic* g = items[k].graphic;
      if (g && g->kind() == eng::GraphicKind::Image && items[k].color.a >= 0.999f &&
          Contains(BoxAround(items[k].corners), spot)) {
        return true;
      }
    }
    return false;
  };
  std::vector<TextClash> clashes;
  for (std::size_t a = 0; a < texts.size(); ++a) {
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      const ScreenBox& p = texts[a].ink;
      const ScreenBox& q = texts[b].ink;
      if (!p.Overlaps(q)) continue;
      // The overlap of the two boxes: spans 0 to 50 and 30 to 90 share 30 to 50.
      const ScreenBox spot{std::max(p.left, q.left), std::max(p.bottom, q.bottom),
                           std::min(p.right, q.right), std::min(p.top, q.top)};
      // One hidden text is enough to drop the pair, since the other is then read alone at that
      // spot. An image drawn between the two hides just the lower one.
      if (hidden(texts[a].at, spot) || hidden(texts[b].at, spot)) continue;
      clashes.push_back({texts[a].text->displayText(), texts[b].text->displayText()});
    }
  }
  return clashes;
}

}  // namespace game::test
