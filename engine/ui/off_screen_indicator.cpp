/*
 * Projects each enabled target through the main camera and moves a small set of widgets to the
 * screen's edge for those out of view. LateUpdate measures the areas to avoid once, then gives
 * each enabled target the next slot; Show runs Place, then KeepClear, and copies the result to
 * that slot's widgets. A slot number indexes both marks_ and widgets_, and slots past the last one
 * used are hidden, so widgets are reused from frame to frame.
 */
#include "engine/ui/off_screen_indicator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/ui/image.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

Image& AddImage(GameObject& object, const std::string& sprite, Vec2 size) {
  RectTransform& rect = EnsureRectTransform(object);
  rect.SetSizeDelta(size);
  Image& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(false);  // taps go through to the controls below
  return image;
}

}  // namespace

// Follows a ray from the centre toward the target until it meets the rect inset by the margin. For
// size 800 by 600, margin 30 and viewport (1.5, 0.5), dx is 800 and the half width 370, so the
// scale is 0.4625 and the mark lands at (770, 300) with angle 0. When the point is in view the
// outputs are left untouched.
bool OffScreenIndicator::Place(const Vec3& viewport, Vec2 size, float margin, Vec2& outPosition,
                               float& outAngle) {
  const bool inFront = viewport.z > 0;
  if (inFront && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) {
    return false;
  }
  // Behind the camera the projection comes out mirrored through the centre.
  float dx = (viewport.x - 0.5f) * size.x;
  float dy = (viewport.y - 0.5f) * size.y;
  if (!inFront) {
    dx = -dx;
    dy = -dy;
  }
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) {
    // Straight behind, or no usable projection: point down, the way to turn round.
    dx = 0;
    dy = -1;
  }
  // A margin above half the size would turn the inset rect inside out; at 0 the mark stays at the
  // centre on that axis.
  const float halfX = std::max(size.x * 0.5f - margin, 0.0f);
  const float halfY = std::max(size.y * 0.5f - margin, 0.0f);
  // A ray parallel to an edge never meets it, so infinity leaves the choice to the other axis.
  // Both cannot be zero here, because that case was replaced by pointing down.
  const float reachX = dx != 0 ? halfX / std::fabs(dx) : INFINITY;
  const float reachY = dy != 0 ? halfY / std::fabs(dy) : INFINITY;
  // The smaller scale belongs to the edge the ray meets first.
  const float reach = std::min(reachX, reachY);
  outPosition = {size.x * 0.5f + dx * reach, size.y * 0.5f + dy * reach};
  outAngle = std::atan2(dy, dx) * kDegrees;
  return true;
}

Vec2 OffScreenIndicator::KeepClear(Vec2 position, Vec2 size, float margin, Vec2 arrowSize,
                                   std::span<const Area> areas) {
  const Vec2 half = arrowSize * 0.5f;
  // On the left or right edge the mark may slide up or down; on the top or bottom, sideways.
  constexpr float kOnEdge = 0.01f;
  // A corner matches this test too, so a mark there slides vertically.
  const bool onSide = std::fabs(position.x - margin) < kOnEdge ||
                      std::fabs(position.x - (size.x - margin)) < kOnEdge;
  const int along = onSide ? 1 : 0;
  const int across = 1 - along;
  const auto axis = [](Vec2 v, int i) { return i == 0 ? v.x : v.y; };
  const float at = axis(position, along);
  const float level = axis(position, across);
  // The stretch of the edge the areas block around the mark, areas that touch one another
  // taken together.
  float from = at, to = at;
  bool blocked = false;
  // Taking in one area can bring the stretch up to another that was passed over earlier in the
  // list, so the scan repeats until nothing changes. Areas already inside the stretch are skipped,
  // which lets it end.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Area& area : areas) {
      const float lo = axis(area.min, along) - axis(half, along);
      const float hi = axis(area.max, along) + axis(half, along);
      const bool crosses = level > axis(area.min, across) - axis(half, across) &&
                           level < axis(area.max, across) + axis(half, across);
      // While nothing blocks, the stretch is a single point, so an area counts only if it covers
      // the mark. Grown areas that share just an endpoint stay separate, since a mark centred
      // there overlaps neither.
      if (!crosses || hi <= from || lo >= to || (lo >= from && hi <= to && blocked)) continue;
      if (!blocked && (at <= lo || at >= hi)) continue;
      from = std::min(from, lo);
      to = std::max(to, hi);
      blocked = grew = true;
    }
  }
  if (!blocked) return position;
  const float high = axis(size, along) - margin;
  const bool beforeFits = from >= margin;
  const bool afterFits = to <= high;
  if (!beforeFits && !afterFits) return position;
  // With the mark at 100 and a stretch from 60 to 180 it moves to 60, 40 away instead of 80. If 60
  // lies inside the margin it goes to 180. A tie goes to the lower side.
  const float moved = beforeFits && (!afterFits || at - from <= to - at) ? from : to;
  (along == 0 ? position.x : position.y) = moved;
  return position;
}

// Converts screen corners to the indicator's own units, the ones Place works in. If the indicator
// is 800 units wide and covers 1600 on screen, a corner 400 from its left edge becomes 200. A rect
// without extent would divide by zero, so it leaves the list empty and Show then skips KeepClear.
void OffScreenIndicator::MeasureAreas(Vec2 size) {
  areas_.clear();
  const RectTransform* own = GetComponent<RectTransform>();
  if (!own || size.x <= 0 || size.y <= 0) return;
  const std::array<Vec2, 4> frame = own->ScreenCorners();
  const Vec2 origin = frame[0];
  const Vec2 span = frame[2] - frame[0];
  if (span.x <= 0 || span.y <= 0) return;
  for (const Ref<RectTransform>& held : keepClear) {
    const RectTransform* rect = held.Get();
    if (!rect || !rect->gameObject().activeInHierarchy()) continue;
    // Starts inside out so that the first corner sets all four bounds. A rotated rect ends up as
    // the upright box around it.
    Area area{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vec2& corner : rect->ScreenCorners()) {
      const Vec2 local{(corner.x - origin.x) / span.x * size.x,
                       (corner.y - origin.y) / span.y * size.y};
      area.min = {std::min(area.min.x, local.x), std::min(area.min.y, local.y)};
      area.max = {std::max(area.max.x, local.x), std::max(area.max.y, local.y)};
    }
    areas_.push_back(area);
  }
}

void OffScreenIndicator::LateUpdate() {
  const OffScreenTargets* list = world().FindService<OffScreenTargets>();
  const Camera* camera = Camera::main(world());
  const RectTransform* own = GetComponent<RectTransform>();
  const Vec2 size = own ? own->size() : Vec2{};
  std::size_t count = 0;
  if (list && camera && !list->targets().empty()) {
    MeasureAreas(size);
    for (const Ref<OffScreenTarget>& held : list->targets()) {
      const OffScreenTarget* target = held.Get();
      if (!target || !target->isActiveAndEnabled()) continue;
      // The count advances only for enabled targets, which keeps slots packed. A target in view
      // still takes a slot, with its mark not shown.
      Show(count++, held, camera, size);
    }
  }
  // Without a target list or a camera the count is still 0, so this hides every mark.
  HideFrom(count);
}

// The caller has checked that the reference holds a live target; it is dereferenced here without
// another test.
void OffScreenIndicator::Show(std::size_t index, const Ref<OffScreenTarget>& held,
                              const Camera* camera, Vec2 size) {
  const OffScreenTarget& target = *held.Get();
  if (marks_.size() <= index) marks_.resize(index + 1);
  OffScreenMark& mark = marks_[index];
  mark.target = held;
  const Vec3 viewport = camera->WorldToViewportPoint(target.AimPoint());
  // The mark is filled in before any widget is touched, so marks() is right even when the slot's
  // root object is gone.
  mark.shown = Place(viewport, size, edgeMargin, mark.position, mark.angle);
  if (mark.shown && !areas_.empty()) {
    mark.position = KeepClear(mark.position, size, edgeMargin, arrowSize, areas_);
  }
  Widgets& w = WidgetsAt(index);
  GameObject* root = w.root.Get();
  if (!root) return;
  if (root->activeSelf() != mark.shown) root->SetActive(mark.shown);
  if (!mark.shown) return;
  if (RectTransform* rect = w.rect.Get()) rect->SetAnchoredPosition(mark.position);
  // The arrow's shape points up its rect.
  if (Transform* arrow = w.arrow.Get()) {
    // Angle 0 means right while the unturned arrow points up, so it needs a quarter turn
    // clockwise.
    arrow->SetLocalRotation(Quat::Euler(0, 0, mark.angle - 90));
  }
  if (Image* image = w.arrowImage.Get()) image->SetColor(target.color);
  if (Image* icon = w.icon.Get()) {
    icon->SetColor(target.color);
    // A slot can pass to another target between frames, so the sprite is compared each time and
    // set only when it differs.
    if (icon->sprite() != target.icon) icon->SetSprite(target.icon);
  }
  // The icon sits just inside the arrow, toward the middle of the screen.
  if (RectTransform* iconRect = w.iconRect.Get()) {
    // Half of each height sets the two centres apart: 36 and 30 give 33. The offset runs against
    // the arrow's direction, and since the icon hangs from the root, not the arrow, it stays
    // upright.
    const float away = (arrowSize.y + iconSize.y) * 0.5f;
    const float radians = mark.angle / kDegrees;
    iconRect->SetAnchoredPosition({-std::cos(radians) * away, -std::sin(radians) * away});
  }
}

// Creates widgets until the index exists. The returned reference holds only until the list next
// grows.
OffScreenIndicator::Widgets& OffScreenIndicator::WidgetsAt(std::size_t index) {
  while (widgets_.size() <= index) {
    GameObject& root =
        world().CreateGameObject("Mark" + std::to_string(widgets_.size()), &transform());
    root.SetLayer(gameObject().layer());
    RectTransform& rect = EnsureRectTransform(root);
    // Anchoring to the lower-left corner makes the anchored position use the same origin as the
    // mark's position.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({0, 0});
    GameObject& arrow = world().CreateGameObject("Arrow", &root.transform());
    arrow.SetLayer(gameObject().layer());
    Image& arrowImage = AddImage(arrow, arrowSprite, arrowSize);
    GameObject& icon = world().CreateGameObject("Icon", &root.transform());
    icon.SetLayer(gameObject().layer());
    Image& iconImage = AddImage(icon, "", iconSize);
    widgets_.push_back({&root, &rect, &arrow.transform(), &arrowImage,
                        icon.GetComponent<RectTransform>(), &iconImage});
  }
  return widgets_[index];
}

// Both lists keep their length for reuse, but the target references are dropped so marks() names
// no stale target.
void OffScreenIndicator::HideFrom(std::size_t index) {
  for (std::size_t i = index; i < marks_.size(); ++i) {
    marks_[i].shown = false;
    marks_[i].target.Reset();
  }
  for (std::size_t i = index; i < widgets_.size(); ++i) {
    if (GameObject* root = widgets_[i].root.Get(); root && root->activeSelf()) {
      root->SetActive(false);
    }
  }
}

}  // namespace eng

SF_REGISTER(eng::OffScreenIndicator, "Eng.OffScreenIndicator", SF_BASES(eng::Component));
