/*
 * Orders two transforms by climbing from both until they are siblings, then comparing their places
 * there. If one climb meets the other transform, that one is an ancestor and comes first. Roots
 * have no sibling index to use here, so they are ranked by scene and then by place in it.
 */
#include "engine/ui/ui_tree_order.h"

#include <cstddef>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

namespace {

int Depth(const Transform* t) {
  int depth = 0;
  for (; t->parent(); t = t->parent()) ++depth;
  return depth;
}

std::pair<std::size_t, std::size_t> RootRank(const GameObject& root) {
  const auto& scenes = root.world().scenes();
  std::size_t sceneIndex = scenes.size();
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].get() == &root.scene()) sceneIndex = i;
  }
  const auto& roots = root.scene().roots();
  std::size_t rootIndex = roots.size();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i] == &root) rootIndex = i;
  }
  // The pair compares scene first: {0, 5} comes before {1, 0}.
  return {sceneIndex, rootIndex};
}

}  // namespace

int CompareTreeOrder(const Transform& a, const Transform& b) {
  if (&a == &b) return 0;
  const Transform* x = &a;
  const Transform* y = &b;
  int dx = Depth(x);
  int dy = Depth(y);
  for (; dx > dy; --dx) {
    x = x->parent();
    if (x == y) return 1;  // b is an ancestor of a
  }
  for (; dy > dx; --dy) {
    y = y->parent();
    if (y == x) return -1;
  }
  // Both are at equal depth by now, so the climb ends at a shared parent, or at two roots whose
  // parents are both null.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (x->parent()) return x->GetSiblingIndex() < y->GetSiblingIndex() ? -1 : 1;
  return RootRank(x->gameObject()) < RootRank(y->gameObject()) ? -1 : 1;
}

}  // namespace eng
