// Layout rebuilds: dirty rects are gathered as their groups, children or sizes change, and each
// is rebuilt from the topmost layout group above it, so a nested group and the groups that size
// around it settle together.
#include <string>

#include "engine/core/log.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// A rebuild can resize rects that mark their groups again; a layout that keeps changing after
// this many passes is fighting itself (two fitters sizing one rect, say).
constexpr int kMaxLayoutPasses = 8;

bool Live(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

template <class F>
void ForControllers(const RectTransform& rect, F f) {
  const GameObject& o = rect.gameObject();
  for (int i = 0, n = o.componentCount(); i < n; ++i) {
    auto* c = dynamic_cast<LayoutController*>(&o.GetComponentAt(i));
    if (c && Live(*c)) f(*c);
  }
}

LayoutGroup* LiveGroup(const RectTransform& rect) {
  LayoutGroup* g = rect.gameObject().GetComponent<LayoutGroup>();
  return g && Live(*g) ? g : nullptr;
}

bool HasController(const RectTransform& rect) {
  bool found = false;
  ForControllers(rect, [&](LayoutController&) { found = true; });
  return found;
}

}  // namespace

void UiSystem::MarkLayoutDirty(RectTransform& rect) {
  if (rect.layoutQueued_ || !HasController(rect)) return;
  rect.layoutQueued_ = true;
  layoutDirty_.push_back(rect);
}

void UiSystem::UpdateLayout() {
  for (int pass = 0; pass < kMaxLayoutPasses && !layoutDirty_.empty(); ++pass) {
    layoutBatch_.swap(layoutDirty_);
    for (const Ref<RectTransform>& ref : layoutBatch_) {
      if (RectTransform* r = ref.Get()) r->layoutQueued_ = false;
    }
    ++layoutStamp_;
    for (const Ref<RectTransform>& ref : layoutBatch_) {
      RectTransform* rect = ref.Get();
      if (!rect || !rect->gameObject().activeInHierarchy()) continue;
      RectTransform* root = rect;
      while (RectTransform* parent = root->parentRect()) {
        if (!LiveGroup(*parent)) break;
        root = parent;
      }
      if (root->layoutStamp_ == layoutStamp_) continue;
      root->layoutStamp_ = layoutStamp_;
      RebuildLayout(*root);
    }
    layoutBatch_.clear();
  }
  if (layoutDirty_.empty()) return;
  Log::Warning("UI layout did not settle after " + std::to_string(kMaxLayoutPasses) +
               " passes; the rest waits for the next frame");
  for (const Ref<RectTransform>& ref : layoutDirty_) {
    if (RectTransform* r = ref.Get()) r->layoutQueued_ = false;
  }
  layoutDirty_.clear();
}

void UiSystem::RebuildLayout(RectTransform& root) {
  Measure(root, 0);
  Place(root, 0);
  Measure(root, 1);
  Place(root, 1);
}

void UiSystem::Measure(RectTransform& rect, int axis) {
  if (LayoutGroup* group = LiveGroup(rect)) {
    if (axis == 0) group->GatherChildren();
    for (RectTransform* child : group->rectChildren()) Measure(*child, axis);
  }
  ForControllers(rect, [&](LayoutController& c) {
    if (axis == 0) {
      c.CalculateLayoutInputHorizontal();
    } else {
      c.CalculateLayoutInputVertical();
    }
  });
}

void UiSystem::Place(RectTransform& rect, int axis) {
  // A fitter sizes the rect before the group on it places anything inside.
  ForControllers(rect, [&](LayoutController& c) {
    if (!dynamic_cast<ContentSizeFitter*>(&c)) return;
    if (axis == 0) {
      c.SetLayoutHorizontal();
    } else {
      c.SetLayoutVertical();
    }
  });
  ForControllers(rect, [&](LayoutController& c) {
    if (dynamic_cast<ContentSizeFitter*>(&c)) return;
    if (axis == 0) {
      c.SetLayoutHorizontal();
    } else {
      c.SetLayoutVertical();
    }
  });
  if (LayoutGroup* group = LiveGroup(rect)) {
    for (RectTransform* child : group->rectChildren()) Place(*child, axis);
  }
}

}  // namespace eng
