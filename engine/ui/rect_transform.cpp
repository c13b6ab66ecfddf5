/*
 * Works out widget rects from anchors, pivot and sizeDelta, and converts anchored positions to
 * local ones and back. A size is not stored but computed up through the parents, except on a rect
 * the canvas drives. Code that changes a rect therefore reads the old size and pivot first,
 * changes the fields, then calls RectChanged, which moves the children, repeats this down the tree
 * and marks layouts dirty.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_system.h"

namespace eng {

namespace {

bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

Vec2 LerpEach(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

Vec2 Flat(const Vec3& v) { return {v.x, v.y}; }

}  // namespace

RectTransform& EnsureRectTransform(GameObject& object) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return nullptr;
  // A matching address is not enough, since a new parent could reuse a destroyed one's; the Ref is
  // then null and the lookup runs again. A parent without a rect is looked up on each call.
  if (parent == cachedParent_) {
    if (RectTransform* cached = cachedParentRect_.Get()) return cached;
  }
  RectTransform* found = parent->gameObject().GetComponent<RectTransform>();
  cachedParent_ = parent;
  cachedParentRect_ = found;
  return found;
}

Vec2 RectTransform::size() const {
  if (canvasDriven_) return canvasSize_;
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent ? parent->size() : Vec2{};
  // The anchor span plus sizeDelta: in a parent 800 wide, anchors 0 and 1 with sizeDelta -20 give
  // 780. Without a parent rect, sizeDelta alone is the size.
  return Vec2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

UiRect RectTransform::rect() const {
  const Vec2 s = size();
  // The pivot is the origin, so a 100 by 40 rect with pivot (0.5, 0) starts at (-50, 0).
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The anchor point measured from the parent's pivot, which is the origin of local positions. With
// anchors 0 and 1, pivot 0.25, parent pivot 0.5 and parent width 800 it is (0.25 - 0.5) * 800 =
// -200.
Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  return Vec2::Scale(parent->size(), LerpEach(anchorMin_, anchorMax_, pivot_) - parent->pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
  if (canvasDriven_) return {};
  return Flat(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  authored_.value = position;
  // A position set before Awake thus wins over the one from data.
  authored_.pending = false;
  if (canvasDriven_) return;  // the canvas places itself on the screen
  const Vec2 at = AnchorReference() + position;
  transform().SetLocalPosition({at.x, at.y, transform().localPosition().z});
}

template <class F>
void RectTransform::Reshape(F change) {
  // Must be read before the change: it is derived from the local position and the current anchors
  // and pivot.
  const Vec2 keep = anchoredPosition();
  const Vec2 oldSize = size();
  const Vec2 oldPivot = pivot_;
  change();
  SetAnchoredPosition(keep);
  RectChanged(oldSize, oldPivot);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  if (!Same(anchor, anchorMin_)) Reshape([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  if (!Same(anchor, anchorMax_)) Reshape([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  Reshape([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (!Same(pivot, pivot_)) Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  if (Same(sizeDelta, sizeDelta_)) return;
  // No repositioning is needed here, because the anchor point does not depend on sizeDelta.
  const Vec2 oldSize = size();
  sizeDelta_ = sizeDelta;
  RectChanged(oldSize, pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float newSize) {
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->size()[axis] : 0.0f;
  Vec2 delta = sizeDelta_;
  // Solves size() for sizeDelta: parent 800, anchors 0.25 and 0.75 and a wanted size of 500 give
  // 500 - 400 = 100.
  delta[axis] = newSize - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(delta);
}

void RectTransform::PlaceAlongAxis(int axis, float position, float newSize, bool setSize) {
  const Vec2 oldSize = size();
  const Vec2 keep = anchoredPosition();
  // Measured from the parent's left edge (x) or top edge (y, growing downward).
  const float edge = axis == 0 ? 0.0f : 1.0f;
  anchorMin_[axis] = edge;
  anchorMax_[axis] = edge;
  const float span = setSize ? newSize : oldSize[axis];
  sizeDelta_[axis] = span;  // the anchors now meet, so the size is sizeDelta alone
  Vec2 at = keep;
  // Places the pivot, not the edge. Position 10, span 40 and pivot 0.5 give 30 on x and, as y
  // grows upward, -30 on y.
  at[axis] = axis == 0 ? position + span * pivot_.x : -position - span * (1.0f - pivot_.y);
  SetAnchoredPosition(at);
  RectChanged(oldSize, pivot_);
}

void RectTransform::RectChanged(Vec2 oldSize, Vec2 oldPivot) {
  const Vec2 newSize = size();
  const bool resized = !Same(oldSize, newSize);
  // Ends the walk down the tree at rects that kept both size and pivot.
  if (!resized && Same(oldPivot, pivot_)) return;
  for (Transform* child : transform().children()) {
    RectTransform* r = child->gameObject().GetComponent<RectTransform>();
    if (r && !r->canvasDriven_) r->ParentReshaped(oldSize, oldPivot, newSize, pivot_);
  }
  if (resized) SizeChanged();
}

// Shifts the local position by as much as the anchor point moved, which keeps the anchored
// position. For a child anchored at 1 under a parent with pivot 0.5 growing from 100 to 200, the
// shift is 100 - 50 = 50.
void RectTransform::ParentReshaped(Vec2 oldParentSize, Vec2 oldParentPivot, Vec2 newParentSize,
                                   Vec2 newParentPivot) {
  const Vec2 at = LerpEach(anchorMin_, anchorMax_, pivot_);
  const Vec2 shift = Vec2::Scale(newParentSize, at - newParentPivot) -
                     Vec2::Scale(oldParentSize, at - oldParentPivot);
  if (!Same(shift, Vec2::zero)) {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
  }
  // By now size() would use the parent's new size, so the old one is rebuilt from the old parent
  // size.
  const Vec2 oldSize = Vec2::Scale(oldParentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  RectChanged(oldSize, pivot_);
}

// Marks this rect, whose own children may need placing again, and the parent, which may place this
// one.
void RectTransform::SizeChanged() {
  UiSystem* ui = UiSystem::Find(world());
  if (!ui) return;
  ui->MarkLayoutDirty(*this);
  if (RectTransform* parent = parentRect()) ui->MarkLayoutDirty(*parent);
}

void RectTransform::DriveFromCanvas(Vec2 newSize) {
  // Read before the flag is set, because size() then answers with the canvas size.
  const Vec2 oldSize = size();
  canvasDriven_ = true;
  canvasSize_ = newSize;
  RectChanged(oldSize, pivot_);
}

void RectTransform::ReleaseFromCanvas() {
  if (!canvasDriven_) return;
  const Vec2 oldSize = size();
  canvasDriven_ = false;
  RectChanged(oldSize, pivot_);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const UiRect r = rect();
  const Transform& t = transform();
  return {Flat(t.TransformPoint({r.xMin(), r.yMin(), 0})),
          Flat(t.TransformPoint({r.xMin(), r.yMax(), 0})),
          Flat(t.TransformPoint({r.xMax(), r.yMax(), 0})),
          Flat(t.TransformPoint({r.xMax(), r.yMin(), 0}))};
}

Vec2 RectTransform::ScreenCenter() const {
  return Flat(transform().TransformPoint({rect().center().x, rect().center().y, 0}));
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
  const Vec3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  local = Flat(transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  Vec2 local;
  return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

void RectTransform::Awake() {
  if (authored_.pending) SetAnchoredPosition(authored_.value);
}

// A child that appears or goes away changes what its parent's layout places.
void RectTransform::NotifyParentLayout() {
  if (RectTransform* parent = parentRect()) {
    if (UiSystem* ui = UiSystem::Find(world())) ui->MarkLayoutDirty(*parent);
  }
}

void RectTransform::OnEnable() { NotifyParentLayout(); }

void RectTransform::OnDisable() { NotifyParentLayout(); }

}  // namespace eng

SF_REGISTER(eng::RectTransform, "Eng.RectTransform", SF_BASES(eng::Component));
