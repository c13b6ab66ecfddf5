/*
 * Keeps a list of texts and a chosen index, and builds the open list out of plain UI objects each
 * time it is shown. Show creates two top layers: a clear blocker under the root canvas and, one
 * sorting order above it, the list with a row per option. Their DropdownTap components report back
 * to ListTapped, which closes both and passes a picked index to SetValue. Index changes made
 * through Apply are clamped, then shown in the caption, then reported.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/dropdown_tap.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

const Color kListColor{0.12f, 0.12f, 0.14f, 0.95f};
const Color kRowColor{1, 1, 1, 0.04f};
const Color kChosenRowColor{0.3f, 0.5f, 0.9f, 0.6f};
constexpr float kLabelInset = 8;  // canvas units each side of a row's label
constexpr int kDefaultFontSize = 14;

// Creates the rect if the object has none. Where the anchors span the parent, size is added to the
// parent's size, so 0 means exactly as large.
RectTransform& Place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                     Vec2 position) {
  RectTransform& rect = EnsureRectTransform(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// A layer of its own over everything else, that takes taps.
void MakeTopLayer(GameObject& object, int sortingOrder) {
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(sortingOrder);
  object.AddComponent<CanvasRaycaster>();
}

// Climbs from canvas to canvas until it meets a root one. Each round starts at the parent of the
// canvas just found, since searching from that canvas again would make no progress. Null when no
// root canvas is above.
Transform* RootCanvasAbove(const GameObject& object) {
  Canvas* canvas = NearestCanvas(object);
  while (canvas && !canvas->isRootCanvas()) {
    const Transform* parent = canvas->transform().parent();
    canvas = parent ? NearestCanvas(parent->gameObject()) : nullptr;
  }
  return canvas ? &canvas->transform() : nullptr;
}

// An object that is already gone is skipped, so Hide can be called with nothing open.
void Discard(Ref<GameObject>& ref) {
  if (GameObject* object = ref.Get()) {
    // Inactive at once, so no other pointer of this frame lands on it before it goes.
    object->SetActive(false);
    object->world().Destroy(*object);
  }
  ref.Reset();
}

}  // namespace

void Dropdown::AddOption(std::string text) {
  // Closed before the options change, because the rows carry indexes and texts taken when the list
  // was built.
  Hide();
  options_.push_back(std::move(text));
  RefreshShownValue();
}

void Dropdown::AddOptions(std::span<const std::string> texts) {
  Hide();
  options_.insert(options_.end(), texts.begin(), texts.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  Hide();
  options_.clear();
  // Written directly rather than through Apply, so no event is raised.
  value_ = 0;
  RefreshShownValue();
}

int Dropdown::Clamped(int index) const {
  // Handled apart because std::clamp needs its upper bound not to be below the lower one, and here
  // it would be -1.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Apply(int index, bool notify) {
  const int next = Clamped(index);
  // The comparison comes after clamping: with 3 options and value 2, setting 9 gives 2 again, so
  // nothing is raised.
  if (next == value_) return;
  value_ = next;
  RefreshShownValue();
  // Raised last, so a handler already finds the new value and caption in place.
  if (notify) onValueChanged.Raise(value_);
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText_.Get();
  if (!caption) return;
  if (options_.empty()) {
    caption->SetText("");
  } else {
    caption->SetText(options_[static_cast<std::size_t>(Clamped(value_))]);
  }
}

void Dropdown::Awake() {
  Selectable::Awake();
  value_ = Clamped(value_);  // a loaded value may point past the loaded options
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker hangs under the root canvas, not under this object, so it would stay up and
  // swallow taps if it were not removed here.
  Hide();
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
  (void)data;
  Show();
}

void Dropdown::Show() {
  if (isExpanded() || !IsInteractable()) return;
  Transform* root = RootCanvasAbove(gameObject());
  if (!root) {
    Log::Warning("Dropdown " + gameObject().name() + " is under no canvas; its list cannot open");
    return;
  }
  blocker_ = &BuildBlocker(*root);
  list_ = &BuildList();
}

void Dropdown::Hide() {
  Discard(list_);
  Discard(blocker_);
}

void Dropdown::ListTapped(int index) {
  // Closed before the value is set, so a handler of onValueChanged finds the list shut and may
  // change the options or open it again.
  Hide();
  if (index >= 0) SetValue(index);
}

GameObject& Dropdown::BuildBlocker(Transform& rootCanvas) {
  GameObject& blocker = world().CreateGameObject("Blocker", &rootCanvas);
  // Stretched over the whole root canvas, so a tap beside the list lands here.
  Place(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  MakeTopLayer(blocker, kListSortingOrder - 1);
  blocker.AddComponent<Image>().SetColor(Color::clear);
  DropdownTap& tap = blocker.AddComponent<DropdownTap>();
  // The tap's index keeps its default of -1, which ListTapped takes as close without picking.
  tap.owner = this;
  return blocker;
}

GameObject& Dropdown::BuildList() {
  const float rowHeight =
      itemHeight_ > 0 ? itemHeight_ : EnsureRectTransform(gameObject()).size().y;
  const float height = rowHeight * static_cast<float>(options_.size());
  GameObject& list = world().CreateGameObject("Dropdown List", &transform());
  // The list's top edge sits on the control's bottom edge and is as wide as the control. Five
  // options at a row height of 30 make it 150 high.
  RectTransform& rect = Place(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, height}, {0, 0});
  MakeTopLayer(list, kListSortingOrder);
  list.AddComponent<Image>().SetColor(kListColor);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    AddRow(list.transform(), i, rowHeight);
  // Hanging off the bottom of the screen the lower rows could never be tapped: open upward when
  // there is more room above.
  const auto corners = rect.ScreenCorners();
  const float below = EnsureRectTransform(gameObject()).ScreenCorners()[0].y;
  const UiSystem* ui = UiSystem::Find(world());
  const float above = ui ? ui->screenSize().y - corners[1].y : 0;
  if (corners[0].y < 0 && above > below) {
    // The mirror image of the first placement: the list's bottom edge now sits on the control's
    // top edge. The rows hang from the list's top, so their order stays the same.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
  }
  return list;
}

void Dropdown::AddRow(Transform& list, int index, float height) {
  const std::string& text = options_[static_cast<std::size_t>(index)];
  GameObject& row = world().CreateGameObject("Item " + std::to_string(index), &list);
  // Rows stack downward from the list's top edge: at a height of 30, row 2 starts 60 below it.
  Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, -height * static_cast<float>(index)});
  row.AddComponent<Image>().SetColor(index == value_ ? kChosenRowColor : kRowColor);
  DropdownTap& tap = row.AddComponent<DropdownTap>();
  tap.owner = this;
  tap.index = index;

  GameObject& labelObject = world().CreateGameObject("Label", &row.transform());
  // The negative width takes kLabelInset off each side of the stretched label, 16 units in all.
  Place(labelObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * kLabelInset, 0}, {0, 0});
  Text& label = labelObject.AddComponent<Text>();
  const Text* caption = captionText_.Get();
  label.SetRichText(false);  // option texts are shown as they are
  // The label lies over the row and has no DropdownTap of its own, so it must let the tap through
  // to the row.
  label.SetRaycastTarget(false);
  label.SetFontSize(caption ? caption->fontSize() : kDefaultFontSize);
  label.SetColor(caption ? caption->color() : Color::white);
  label.SetAlignment(UiAlignment::MiddleLeft);
  label.SetText(text);
}

}  // namespace eng

SF_REGISTER(eng::Dropdown, "Eng.Dropdown", SF_BASES(eng::Selectable));
