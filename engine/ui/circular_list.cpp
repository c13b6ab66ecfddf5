/*
 * Turns a ring of boxes past its front by moving position_ toward target_, both counted in items
 * along an endless row. Initialize reads the item count from the bank and must run before the list
 * can show or turn. Selecting, stepping and dragging set target_; Update closes the gap, and
 * Layout places the boxes, gives them the content that came due and orders their drawing. Settle
 * compares the front box with focused_ and raises onFocusChanged; outside Initialize, code that
 * brings position_ to rest has to call it.
 */
#include "engine/ui/circular_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Halves go to the higher item: 2.5 gives 3 and -0.5 gives 0. The floor matters below zero, where
// a cast alone would cut toward zero.
long NearestItem(double position) { return static_cast<long>(std::floor(position + 0.5)); }

}  // namespace

void CircularListBox::UpdateDisplayContent(Object* content) { (void)content; }

// Looked up on each call, so Layout hides the boxes once the bank is gone; the count is read only
// in Initialize.
CircularListBank* CircularList::Bank() const { return GetComponent<CircularListBank>(); }

// The row also runs below zero, and % keeps the sign of its left side, so the count is added
// before the second %: with 5 items, item -1 gives (-1 + 5) % 5 = 4.
int CircularList::ContentOf(long item) const {
  if (count_ <= 0) return -1;
  const long c = count_;
  return static_cast<int>(((item % c) + c) % c);
}

// Only an empty list is filled, from direct children. Initialize calls this again, which finds
// children that came after Awake as long as there were no boxes before.
void CircularList::CollectBoxes() {
  if (boxes.empty()) {
    for (Transform* child : transform().children()) {
      if (CircularListBox* box = child->gameObject().GetComponent<CircularListBox>())
        boxes.emplace_back(box);
    }
  }
  siblingSlots_.reserve(boxes.size());
  order_.reserve(boxes.size());
}

void CircularList::Awake() {
  EnsureRectTransform(gameObject());
  CollectBoxes();
}

void CircularList::Initialize() {
  CollectBoxes();
  CircularListBank* bank = Bank();
  count_ = bank ? std::max(0, bank->GetListContentCount()) : 0;
  dragging_ = false;
  // A turn or drag under way ends here, on the whole item nearest to where it was heading.
  position_ = target_ = static_cast<double>(NearestItem(target_));
  for (const Ref<CircularListBox>& ref : boxes) {
    if (CircularListBox* box = ref.Get()) box->contentID_ = -1;  // every box takes its item anew
  }
  // Cleared before Layout, which would otherwise report a loss of focus when the focused box, its
  // contentID_ now -1, takes its item.
  focused_.Reset();
  Layout();
  const long front = NearestItem(position_);
  for (const Ref<CircularListBox>& ref : boxes) {
    CircularListBox* box = ref.Get();
    if (box && box->slotItem_ == front && box->gameObject().activeSelf()) focused_ = box;
  }
}

int CircularList::FocusedContentID() const { return ContentOf(NearestItem(target_)); }

bool CircularList::SelectContentID(int contentIndex) {
  if (contentIndex < 0 || contentIndex >= count_) return false;
  const long from = NearestItem(target_);
  // With 10 items and content 8 in front, asking for 1 gives -7, then 3: three steps forward. From
  // 1 to 7 gives 6, more than half way, so -4.
  long step = (contentIndex - ContentOf(from)) % count_;
  if (step < 0) step += count_;
  if (step * 2 > count_) step -= count_;  // the shorter way round; half way goes forward
  target_ = static_cast<double>(from + step);
  // Update returns early while position_ equals target_, so a selection that needs no turn has to
  // settle here.
  if (!dragging_ && position_ == target_) Settle();
  return true;
}

bool CircularList::JumpToContentID(int contentIndex) {
  if (!SelectContentID(contentIndex)) return false;
  dragging_ = false;
  position_ = target_;
  Layout();
  Settle();
  return true;
}

void CircularList::Step(int items) {
  if (count_ <= 0) return;
  // Counts from target_, not position_, so quick presses add up: two steps forward from item 3
  // head for 5 even if the turn has barely begun.
  target_ = static_cast<double>(NearestItem(target_) + items);
}

void CircularList::Update() {
  if (keys && count_ > 0 && !dragging_) {
    // The keys and the wheel work the list only where a finger could: not under a panel or a
    // lesson's cover drawn over it.
    const InputState& input = world().input();
    const UiSystem& ui = UiSystem::Of(world());
    const RectTransform* area = GetComponent<RectTransform>();
    const bool arrow = input.GetKeyDown(Key::RightArrow) || input.GetKeyDown(Key::LeftArrow);
    if (arrow && ui.Uncovered(gameObject())) {
      if (input.GetKeyDown(Key::RightArrow)) Step(1);
      if (input.GetKeyDown(Key::LeftArrow)) Step(-1);
    }
    const float wheel = input.MouseScrollDelta();
    if (wheel != 0 && area && area->ContainsScreenPoint(input.MousePosition()) &&
        ui.OnTopAt(gameObject(), input.MousePosition()))
      Step(wheel > 0 ? -1 : 1);
  }
  if (dragging_ || position_ == target_) return;
  const double step = static_cast<double>(turnSpeed) * Time::unscaledDeltaTime(world());
  const double left = target_ - position_;
  // The last step lands exactly on target_, because settled() and the early return above compare
  // the two with ==. A turnSpeed of 0 gets there in one update.
  if (std::abs(left) <= step || turnSpeed <= 0) {
    position_ = target_;
    Layout();
    Settle();
    return;
  }
  position_ += left > 0 ? step : -step;
  Layout();
}

void CircularList::Layout() {
  const long n = static_cast<long>(boxes.size());
  if (n == 0) return;
  const long front = NearestItem(position_);
  // With fewer items than boxes, the boxes nearest the front show them and the rest hide.
  const long before = count_ < n ? (count_ - 1) / 2 : n;
  // With 5 boxes and 4 items, before is 1 and after is 2, so offsets -1 to 2 show.
  const long after = count_ < n ? count_ - 1 - before : n;
  const double turn = 2 * std::numbers::pi / static_cast<double>(n);
  CircularListBank* bank = Bank();
  order_.clear();
  siblingSlots_.clear();
  for (long j = 0; j < n; ++j) {
    CircularListBox* box = boxes[static_cast<std::size_t>(j)].Get();
    if (!box) continue;
    // Box j stands for the items that differ from j by a multiple of n, and takes the one nearest
    // position_. With 5 boxes at position 7, box 0 takes item 5 and box 4 item 9, so together they
    // cover 5 to 9.
    const long item =
        j + n * static_cast<long>(std::floor((position_ - static_cast<double>(j)) / n + 0.5));
    const long offset = item - front;
    const bool shown = bank && count_ > 0 && offset >= -before && offset <= after;
    if (box->gameObject().activeSelf() != shown) box->gameObject().SetActive(shown);
    // Set for hidden boxes too, which is why Settle also checks activeSelf before taking a box as
    // the front one.
    box->slotItem_ = item;
    if (!shown) continue;
    const int content = ContentOf(item);
    // Compared by content, not by item: with 5 boxes and 5 items, a box going from item 0 to item
    // 5 still shows content 0, so it is not refreshed and keeps its focus.
    if (box->contentID_ != content) {
      // The focused box went all the way round and takes another item: its item loses focus
      // now, while the box still shows it; the item that settles in front gains it.
      if (box == focused_.Get()) {
        focused_.Reset();
        onFocusChanged.Raise(box, nullptr);
      }
      box->contentID_ = content;
      box->UpdateDisplayContent(bank->GetListContent(content));
    }
    const double angle = (static_cast<double>(item) - position_) * turn;
    if (RectTransform* rect = box->GetComponent<RectTransform>()) {
      const Vec2 at = rect->anchoredPosition();
      rect->SetAnchoredPosition({static_cast<float>(radius * std::sin(angle)), at.y});
    }
    // Depth is 1 at the front and 0 at the back; a quarter turn away it is 0.5, which with a
    // backScale of 0.55 gives a scale of 0.775.
    const float depth = static_cast<float>((1 + std::cos(angle)) / 2);
    const float scale = backScale + (1 - backScale) * depth;
    box->transform().SetLocalScale({scale, scale, 1});
    order_.push_back(box);
    siblingSlots_.push_back(box->transform().GetSiblingIndex());
  }
  // Nearer boxes draw over farther ones: the boxes keep the sibling places they hold among the
  // list's children, handed out back to front.
  const auto nearness = [&](const CircularListBox* b) {
    return std::abs(static_cast<double>(b->slotItem_) - position_);
  };
  std::sort(order_.begin(), order_.end(), [&](const CircularListBox* a, const CircularListBox* b) {
    return nearness(a) > nearness(b);
  });
  std::sort(siblingSlots_.begin(), siblingSlots_.end());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i]->transform().GetSiblingIndex() != siblingSlots_[i])
      order_[i]->transform().SetSiblingIndex(siblingSlots_[i]);
  }
}

// Raises nothing when the front box already has the focus, so a second call in a row, as
// JumpToContentID can make, does not report twice.
void CircularList::Settle() {
  const long front = NearestItem(position_);
  CircularListBox* now = nullptr;
  for (const Ref<CircularListBox>& ref : boxes) {
    CircularListBox* box = ref.Get();
    if (box && box->slotItem_ == front && box->gameObject().activeSelf()) now = box;
  }
  CircularListBox* was = focused_.Get();
  if (now == was) return;
  focused_ = now;
  onFocusChanged.Raise(was, now);
}

bool CircularList::DragLocal(const PointerEventData& data, float& outX) const {
  const RectTransform* area = GetComponent<RectTransform>();
  Vec2 local;
  if (!area || !area->ScreenToLocal(data.position, local)) return false;
  outX = local.x;
  return true;
}

void CircularList::OnBeginDrag(const PointerEventData& data) {
  // OnDrag divides by itemWidth, so a drag never starts while it is 0.
  if (count_ <= 0 || itemWidth <= 0) return;
  const RectTransform* area = GetComponent<RectTransform>();
  Vec2 local;
  // Measured from where the press began, so the distance moved before the drag was recognised
  // counts too.
  if (!area || !area->ScreenToLocal(data.pressPosition, local)) return;
  dragging_ = true;
  dragStartX_ = local.x;
  dragStartPosition_ = position_;
}

void CircularList::OnDrag(const PointerEventData& data) {
  float x = 0;
  if (!dragging_ || !DragLocal(data, x)) return;
  // Dragging left moves on to later items: from position 4, 150 units left at an itemWidth of 300
  // gives 4.5.
  position_ = dragStartPosition_ - static_cast<double>(x - dragStartX_) / itemWidth;
  target_ = position_;
  Layout();
}

void CircularList::OnEndDrag(const PointerEventData& data) {
  OnDrag(data);
  if (!dragging_) return;
  dragging_ = false;
  target_ = static_cast<double>(NearestItem(position_));
  // Released exactly on an item there is no turn left for Update to finish, so the focus is
  // settled here.
  if (position_ == target_) Settle();
}

}  // namespace eng

SF_REGISTER(eng::CircularListBox, "Eng.CircularListBox", SF_BASES(eng::Component));
SF_REGISTER(eng::CircularList, "Eng.CircularList", SF_BASES(eng::Component));
