/*
 * Answers how much room a rect wants and gives layout groups their shared steps for gathering,
 * measuring and placing children. A group gathers its children, asks the three size functions
 * about each one and stores its own totals through SetLayoutInputForAxis. The size functions read
 * those totals when the group above asks in turn, so an inner group has to be measured before the
 * group that holds it.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// A disabled element counts as absent, so callers test one pointer for both cases.
const LayoutElement* EnabledElement(const RectTransform& rect) {
  const LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
  return e && e->enabled() ? e : nullptr;
}

const LayoutGroup* EnabledGroup(const RectTransform& rect) {
  const LayoutGroup* g = rect.gameObject().GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  const LayoutElement* e = EnabledElement(rect);
  // A negative value means unset. A set 0 is an answer, and hides what the group on the same rect
  // measured.
  if (e && e->minSize(axis) >= 0) return e->minSize(axis);
  const LayoutGroup* g = EnabledGroup(rect);
  return g ? g->totalMinSize(axis) : 0.0f;
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  const float min = GetMinSize(rect, axis);
  const LayoutElement* e = EnabledElement(rect);
  // A set preferred size ends the search, so neither group nor text is asked. With minimum 50 and
  // preferred 30 the result is 50.
  if (e && e->preferredSize(axis) >= 0) return std::max(min, e->preferredSize(axis));
  const LayoutGroup* g = EnabledGroup(rect);
  float preferred = g ? g->totalPreferredSize(axis) : 0.0f;
  // A label asks for the room its string takes.
  const Text* t = rect.gameObject().GetComponent<Text>();
  if (t && t->enabled()) {
    const Vec2 size = t->PreferredSize();
    preferred = std::max(preferred, axis == 0 ? size.x : size.y);
  }
  return std::max(min, preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  const LayoutElement* e = EnabledElement(rect);
  if (e && e->flexibleSize(axis) >= 0) return e->flexibleSize(axis);
  const LayoutGroup* g = EnabledGroup(rect);
  return g ? g->totalFlexibleSize(axis) : 0.0f;
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
  padding_ = padding;
  MarkLayoutDirty();
}

void LayoutGroup::SetChildAlignment(UiAlignment alignment) {
  childAlignment_ = alignment;
  MarkLayoutDirty();
}

// The list keeps the order of the transform's children and holds plain pointers, so it is rebuilt
// from empty on each call.
void LayoutGroup::GatherChildren() {
  children_.clear();
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    const LayoutElement* e = EnabledElement(*rect);
    if (e && e->ignoreLayout()) continue;
    children_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[Axis(axis)] = totalMin;
  totalPreferred_[Axis(axis)] = totalPreferred;
  totalFlexible_[Axis(axis)] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

// In a group 200 wide with padding 10 left and 30 right, content of 100 leaves a surplus of 60;
// centred, it starts at 10 + 30 = 40. Content that is too large makes the surplus negative, so
// centred content overflows both ends equally.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding +
      static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform().size()[Axis(axis)];
  const float surplus = available - required;
  const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  child.PlaceAlongAxis(Axis(axis), position, 0, false);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.PlaceAlongAxis(Axis(axis), position, size, true);
}

}  // namespace eng

SF_REGISTER(eng::LayoutGroup, "Eng.LayoutGroup", SF_BASES(eng::LayoutController));
