/*
 * Combines the enabled groups on an object and its ancestors, walking up anew for each query.
 * Alphas multiply, while a single group that refuses interaction or raycasts decides for
 * everything below it.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/transform.h"

namespace eng {

namespace {

template <class F>
bool AnyGroup(const GameObject& object, F test) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    for (int i = 0, n = o.componentCount(); i < n; ++i) {
      const auto* g = dynamic_cast<const CanvasGroup*>(&o.GetComponentAt(i));
      if (g && g->enabled() && test(*g)) return true;
    }
  }
  return false;
}

}  // namespace

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  // Returning false keeps the walk going to the top: 0.5 inside 0.5 gives 0.25.
  AnyGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return false;
  });
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  return !AnyGroup(object, [](const CanvasGroup& g) { return !g.interactable(); });
}

bool GroupsBlockRaycasts(const GameObject& object) {
  return !AnyGroup(object, [](const CanvasGroup& g) { return !g.blocksRaycasts(); });
}

}  // namespace eng

SF_REGISTER(eng::CanvasGroup, "Eng.CanvasGroup", SF_BASES(eng::Component));
