// Touches and presses by path, turned into pointer events.
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

template <class H>
bool HasHandler(const GameObject& object) {
  for (int i = 0, n = object.componentCount(); i < n; ++i) {
    Component& c = object.GetComponentAt(i);
    if (c.isActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
  }
  return false;
}

// From the object up through its ancestors, the first with an enabled handler of that kind.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Every enabled handler of the target, in component order. A handler may destroy the target or
// its components, so the target is looked up again before each one.
template <class H, class F>
void Execute(const Ref<GameObject>& target, F call) {
  for (int i = 0;; ++i) {
    GameObject* object = target.Get();
    if (!object || i >= object->componentCount()) return;
    Component& c = object->GetComponentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    if (H* handler = dynamic_cast<H*>(&c)) call(*handler);
  }
}

Vec2 CenterOf(const GameObject& object) {
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->ScreenCenter();
  const Vec3 p = object.transform().position();
  return {p.x, p.y};
}

}  // namespace

void UiSystem::UiEvents() {
  UpdateLayout();
  ++frame_;
  DeliverHeldBackReleases();
  DeliverTouches();
  DeliverPathPresses();
}

UiSystem::Pointer& UiSystem::NewPointer(int id) {
  Pointer* slot = nullptr;
  for (auto& p : pointers_) {
    if (!p->inUse) {
      slot = p.get();
      break;
    }
  }
  if (!slot) {
    pointers_.push_back(std::make_unique<Pointer>());
    slot = pointers_.back().get();
  }
  slot->inUse = true;
  slot->byPath = false;
  slot->pressFrame = frame_;
  slot->releaseDue = false;
  slot->path.clear();
  slot->target.Reset();
  slot->data.pointerId = id;
  return *slot;
}

UiSystem::Pointer* UiSystem::FindPointer(int id, bool byPath, std::string_view path) {
  for (auto& p : pointers_) {
    if (!p->inUse || p->byPath != byPath) continue;
    if (byPath ? p->path == path : p->data.pointerId == id) return p.get();
  }
  return nullptr;
}

void UiSystem::DeliverTouches() {
  const std::vector<Touch>& touches = world_.input().Touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const Touch t = touches[i];
    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    const bool moved = t.deltaPosition.x != 0 || t.deltaPosition.y != 0;
    Pointer* p = FindPointer(t.fingerId, false, {});
    if (!p) {
      // A touch first seen already moved or lifted (down and up within one frame) still
      // presses where it began.
      p = &NewPointer(t.fingerId);
      p->data.position = t.position - t.deltaPosition;
      Press(*p, Raycast(p->data.position));
    }
    if (moved) Move(*p, t.position, t.deltaPosition);
    p->seenFrame = frame_;
    if (ending) ReleaseOrHoldBack(*p, t.position, t.phase == TouchPhase::Canceled);
  }
  // A finger that vanished without lifting (the input was reset) lets go without a click.
  for (auto& p : pointers_) {
    if (p->inUse && !p->byPath && !p->releaseDue && p->seenFrame != frame_) {
      Release(*p, nullptr, true);
    }
  }
}

bool UiSystem::OnTopAt(const GameObject& control, Vec2 screenPoint) const {
  const GameObject* over = Raycast(screenPoint);
  return !over || over->transform().IsChildOf(control.transform()) ||
         control.transform().IsChildOf(over->transform());
}

bool UiSystem::Uncovered(const GameObject& control) const {
  return OnTopAt(control, CenterOf(control));
}

namespace {

// Why a press by path cannot be made, or nothing when it can: a path to nothing is a mistake in
// the path, a hidden or covered control is only not there to press just now.
std::optional<LogLine> RefusalOf(const UiSystem& ui, const std::string& path, bool byKey) {
  const GameObject* control = ui.FindControl(path);
  if (!control) return LogLine{LogLevel::Warning, "no control at \"" + path + "\""};
  if (!ui.Reachable(*control)) {
    return LogLine{LogLevel::Info, "\"" + path + "\" is hidden or cannot be tapped"};
  }
  if (byKey && !ui.Uncovered(*control)) {
    const GameObject* over = ui.Raycast(CenterOf(*control));
    return LogLine{LogLevel::Info, "\"" + path + "\" lies under '" + over->name() + "'"};
  }
  return std::nullopt;
}

}  // namespace

void UiSystem::DeliverPathPresses() {
  std::vector<UiButtonEvent> presses = world_.input().TakeUiButtons();
  for (std::size_t i = 0; i < presses.size();) {
    const UiButtonEvent& e = presses[i];
    if (!e.down) {
      PathUp(e.path);
      ++i;
      continue;
    }
    // A key queues the presses of all its controls together, one for each panel it serves, and
    // at most one of those panels shows: the run of key presses is answered as one, quiet when
    // a control takes it and in one line when none can.
    std::size_t end = i + 1;
    while (e.byKey && end < presses.size() && presses[end].down && presses[end].byKey) ++end;
    if (end - i == 1) {
      PathDown(e.path, e.byKey);
      ++i;
      continue;
    }
    bool taken = false;
    std::optional<LogLine> why;
    for (std::size_t k = i; k < end; ++k) {
      std::optional<LogLine> refusal = RefusalOf(*this, presses[k].path, true);
      if (!refusal) {
        PathDown(presses[k].path, true);
        taken = true;
      } else if (!why || (why->level == LogLevel::Warning && refusal->level == LogLevel::Info)) {
        // A control that is there but hidden or covered says more than one this scene lacks.
        why = std::move(refusal);
      }
    }
    if (!taken && why) {
      Log::Info("UI press: the key took none of its " + std::to_string(end - i) + " controls; " +
                why->text + "; nothing pressed");
    }
    i = end;
  }
}

void UiSystem::PathDown(const std::string& path, bool byKey) {
  if (FindPointer(0, true, path)) return;  // already held
  if (const std::optional<LogLine> refusal = RefusalOf(*this, path, byKey)) {
    Log::Write(refusal->level, "UI press: " + refusal->text +
                                   (refusal->level == LogLevel::Info ? "; nothing pressed" : ""));
    return;
  }
  GameObject* control = FindControl(path);
  Pointer& p = NewPointer(kPathPointerBase - nextPathPointer_);
  nextPathPointer_ = (nextPathPointer_ + 1) % 1000;
  p.byPath = true;
  p.path = path;
  p.target = control;
  p.data.position = CenterOf(*control);
  Press(p, control);
}

void UiSystem::PathUp(const std::string& path) {
  Pointer* p = FindPointer(0, true, path);
  if (!p) return;  // its press was refused, or never came
  if (p->releaseDue) return;
  ReleaseOrHoldBack(*p, p->data.position, false);
}

void UiSystem::ReleaseOrHoldBack(Pointer& p, Vec2 position, bool canceled) {
  if (p.pressFrame != frame_) {
    Release(p, Over(p, position), canceled);
    return;
  }
  p.releaseDue = true;
  p.releaseCanceled = canceled;
  p.releasePosition = position;
}

void UiSystem::DeliverHeldBackReleases() {
  // By index: a release runs game code, which may press again and add a pointer.
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    Pointer& p = *pointers_[i];
    if (!p.inUse || !p.releaseDue) continue;
    p.releaseDue = false;
    Release(p, Over(p, p.releasePosition), p.releaseCanceled);
  }
}

// A press by path lets go as if the finger were still on its control, so a click follows.
GameObject* UiSystem::Over(const Pointer& p, Vec2 position) {
  return p.byPath ? p.target.Get() : Raycast(position);
}

void UiSystem::EndFocusOutside(GameObject* hit) {
  InputField* field = focused_.Get();
  if (!field) return;
  if (hit && hit->transform().IsChildOf(field->transform())) return;
  field->DeactivateInputField();
}

void UiSystem::Press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.pressPosition = d.position;
  d.delta = {};
  d.dragging = false;
  d.eligibleForClick = true;
  const Ref<GameObject> hitRef = hit;
  EndFocusOutside(hit);  // may run game code: the hit is looked up again below
  hit = hitRef.Get();
  d.pointerCurrentRaycast = hit;
  GameObject* down = FindHandler<PointerDownHandler>(hit);
  GameObject* click = FindHandler<PointerClickHandler>(hit);
  p.press = down ? down : click;
  p.click = click;
  p.drag = FindHandler<DragHandler>(hit);
  d.pointerPress = p.press;
  d.pointerDrag = p.drag;
  if (down)
    Execute<PointerDownHandler>(p.press, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiSystem::Move(Pointer& p, Vec2 position, Vec2 delta) {
  PointerEventData& d = p.data;
  d.position = position;
  d.delta = delta;
  if (!p.drag.Get()) return;
  if (!d.dragging) {
    if ((position - d.pressPosition).SqrMagnitude() < dragThreshold_ * dragThreshold_) return;
    d.dragging = true;
    Execute<BeginDragHandler>(p.drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    // A drag taken by something else (a scroll view around a button) ends the press.
    if (p.press.Get() && p.press.Get() != p.drag.Get()) {
      Execute<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      p.press.Reset();
      d.pointerPress.Reset();
    }
  }
  Execute<DragHandler>(p.drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void UiSystem::Release(Pointer& p, GameObject* over, bool canceled) {
  PointerEventData& d = p.data;
  d.pointerCurrentRaycast = over;
  const Ref<GameObject> clickUnder = FindHandler<PointerClickHandler>(over);
  const bool click = !canceled && d.eligibleForClick && p.press.Get() && p.click.Get() &&
                     clickUnder.Get() == p.click.Get();
  if (p.press.Get()) {
    Execute<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  }
  if (click)
    Execute<PointerClickHandler>(p.click, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging && p.drag.Get()) {
    Execute<EndDragHandler>(p.drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.pointerDrag.Reset();
  p.press.Reset();
  p.click.Reset();
  p.drag.Reset();
  p.target.Reset();
  p.inUse = false;
}

}  // namespace eng
