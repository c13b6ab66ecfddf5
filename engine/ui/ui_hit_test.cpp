// Which graphic a tap lands on, and what the window draws, in one order: canvases by sorting
// order (then hierarchy order among canvases of one order), graphics of one canvas by hierarchy
// order; later is on top.
#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree_order.h"

namespace eng {

namespace {

bool Counts(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Whether the drawing or tap order puts a (in canvas layer la) above b (in layer lb).
bool Above(const Graphic& a, const Canvas& la, const Graphic& b, const Canvas& lb) {
  // A higher sorting order wins whatever the tree says; the tree only breaks ties. LayerBefore
  // uses the same two keys, so change both together or taps and drawing disagree.
  if (la.sortingOrder() != lb.sortingOrder()) return la.sortingOrder() > lb.sortingOrder();
  if (&la != &lb) return CompareTreeOrder(la.transform(), lb.transform()) > 0;
  return CompareTreeOrder(a.transform(), b.transform()) > 0;
}

// Ascending, so the topmost layer is drawn last.
bool LayerBefore(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
  return CompareTreeOrder(a->transform(), b->transform()) < 0;
}

// A turned rect gets the upright box around it: corners (0,0), (2,2), (0,4) and (-2,2) give x from
// -2 to 2 and y from 0 to 4.
UiRect ScreenBounds(const RectTransform& rect) {
  const auto corners = rect.ScreenCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return UiRect::MinMax(x0, y0, x1, y1);
}

// The fade and clip that the groups and masks at and above an object put on what it draws.
struct Cover {
  float alpha = 1;
  bool clipped = false;
  // Meaningful only while clipped is true.
  UiRect clip;

  void Apply(const GameObject& o) {
    for (int i = 0, n = o.componentCount(); i < n; ++i) {
      const Component& c = o.GetComponentAt(i);
      if (!c.enabled()) continue;
      if (const auto* g = dynamic_cast<const CanvasGroup*>(&c)) alpha *= g->alpha();
      if (dynamic_cast<const RectMask*>(&c)) {
        if (const RectTransform* r = o.GetComponent<RectTransform>()) {
          const UiRect b = ScreenBounds(*r);
          // The first mask's bounds are taken as they are, since intersecting with the default
          // zero-size clip would leave nothing. A second mask narrows them: 0 to 100 and 50 to 150
          // leave 50 to 100.
          clip = clipped ? UiRect::Intersect(clip, b) : b;
          clipped = true;
        }
      }
    }
  }
};

// Stops short of t itself: DrawTree applies t's own groups and masks, and doing it twice would
// turn an alpha of 0.5 into 0.25.
void ApplyAncestors(const Transform& t, Cover& cover) {
  if (const Transform* parent = t.parent()) {
    ApplyAncestors(*parent, cover);
    cover.Apply(parent->gameObject());
  }
}

// A canvas that draws in a layer of its own below this point of the tree.
bool StartsOtherLayer(const GameObject& o, const Canvas& layer) {
  const Canvas* c = o.GetComponent<Canvas>();
  // The layer's own canvas must pass, or DrawTree would stop at its first object. Another layer's
  // canvas ends the walk because CollectDrawItems draws it separately.
  return c && c != &layer && Counts(*c) && &c->sortingCanvas() == c;
}

// The cover is passed by value, so what one child adds does not reach its siblings.
void DrawTree(const Transform& t, const Canvas& layer, Cover cover, std::vector<UiDrawItem>& out) {
  const GameObject& o = t.gameObject();
  if (!o.activeInHierarchy() || StartsOtherLayer(o, layer)) return;
  cover.Apply(o);
  for (int i = 0, n = o.componentCount(); i < n; ++i) {
    const auto* g = dynamic_cast<const Graphic*>(&o.GetComponentAt(i));
    if (!g || !g->isActiveAndEnabled()) continue;
    UiDrawItem item;
    item.graphic = g;
    item.color = g->color();
    item.color.a *= cover.alpha;
    if (item.color.a <= 0) continue;
    item.corners = g->rectTransform().ScreenCorners();
    item.clipped = cover.clipped;
    item.clip = cover.clip;
    item.sortingOrder = layer.sortingOrder();
    out.push_back(item);
  }
  // Children go in after their parent and in order, which puts later ones on top.
  for (const Transform* child : t.children()) DrawTree(*child, layer, cover, out);
}

}  // namespace

// On true, layer is the nearest canvas that overrides sorting, else the topmost canvas above the
// graphic; Raycast dereferences it unchecked. On false it may be null.
bool UiSystem::Eligible(const Graphic& g, Vec2 point, const Canvas*& layer) const {
  const Canvas* nearest = nullptr;
  const Canvas* top = nullptr;
  layer = nullptr;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    for (int i = 0, n = o.componentCount(); i < n; ++i) {
      const Component& c = o.GetComponentAt(i);
      if (!c.enabled()) continue;
      if (const auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
        if (!group->blocksRaycasts()) return false;
      } else if (dynamic_cast<const RectMask*>(&c)) {
        const RectTransform* r = o.GetComponent<RectTransform>();
        if (r && !r->ContainsScreenPoint(point)) return false;
      } else if (const auto* canvas = dynamic_cast<const Canvas*>(&c)) {
        if (!nearest) nearest = canvas;
        if (!layer && canvas->overrideSorting()) layer = canvas;
        top = canvas;
      }
    }
  }
  if (!nearest) return false;
  if (!layer) layer = top;
  // The nearest canvas decides whether taps count, even when a canvas higher up gives the sorting
  // layer.
  const CanvasRaycaster* raycaster = nearest->gameObject().GetComponent<CanvasRaycaster>();
  return raycaster && raycaster->enabled();
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) const {
  const Graphic* best = nullptr;
  const Canvas* bestLayer = nullptr;
  for (const Graphic* g : graphics_) {
    if (!g->raycastTarget() || !g->HitsAt(screenPoint)) continue;
    const Canvas* layer = nullptr;
    if (!Eligible(*g, screenPoint, layer)) continue;
    // Removal swaps entries of graphics_, so its order says nothing about depth and each hit is
    // compared with the best so far.
    if (!best || Above(*g, *layer, *best, *bestLayer)) {
      best = g;
      bestLayer = layer;
    }
  }
  return best ? &best->gameObject() : nullptr;
}

void UiSystem::CollectDrawItems(std::vector<UiDrawItem>& out) const {
  out.clear();
  layers_.clear();
  for (const Canvas* c : canvases_) {
    if (&c->sortingCanvas() == c) layers_.push_back(c);
  }
  std::sort(layers_.begin(), layers_.end(), LayerBefore);
  for (const Canvas* layer : layers_) {
    Cover cover;
    // DrawTree starts at the layer's own object, so fades and clips from above a nested canvas
    // have to be gathered first.
    ApplyAncestors(layer->transform(), cover);
    DrawTree(layer->transform(), *layer, cover, out);
  }
}

}  // namespace eng
