#pragma once
// A carousel of boxes on a circle, turning past a focus point at its front. A bank on the same
// object says how many content items there are and hands out the item at an index; each box shows
// one item, and a box that goes round the back picks up the item that is due there. The list
// wraps: after the last item comes the first again.
//
// With fewer items than boxes only as many boxes show as there are items (those nearest the
// front), so no item shows twice. The focused box is the front one once the list has come to
// rest; a change of focus is reported with the box that lost it and the box that gained it, only
// when the turn settles, so items merely passed over on the way are never reported. A turn long
// enough to bring the focused box round again with another item reports in two halves: the box
// loses focus (to none) as it takes the new item, and gains it when the turn settles.
//
// A drag turns the list by hand (itemWidth pixels of the list's own units per item), the mouse
// wheel over it and the arrow keys step one item; on release it turns on to the nearest item.
// Everything runs on real time, so the list also turns while the game is paused behind a menu.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class CircularListBox;

// What the list asks of its bank.
class CircularListBank {
 public:
  virtual int GetListContentCount() = 0;
  // Only asked for indexes from 0 to the count less one.
  virtual Object* GetListContent(int index) = 0;

 protected:
  ~CircularListBank() = default;
};

// One box of the list. Derived boxes show the item; they call this base first.
class CircularListBox : public Component {
  SF_TYPE(CircularListBox)

  virtual void UpdateDisplayContent(Object* content);
  // The index of the item shown; -1 before the first.
  int contentID() const { return contentID_; }

 private:
  friend class CircularList;
  int contentID_ = -1;
  long slotItem_ = 0;  // the item of the endless row this box stands for
};

class CircularList final : public Component,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler {
  SF_TYPE(CircularList)

  // The box that lost focus (null at the first focus) and the one that gained it (null while the
  // focused box goes round with another item).
  Event<CircularListBox*, CircularListBox*> onFocusChanged;

  std::vector<Ref<CircularListBox>> boxes;  // the children's boxes when left empty
  float radius = 500;
  float itemWidth = 300;    // drag distance that turns the list by one item
  float backScale = 0.55f;  // a box at the back is drawn this much smaller than the front one
  float turnSpeed = 8;      // items per second of a settling turn
  bool keys = true;         // the arrow keys and the mouse wheel step the list

  template <class V>
  void Fields(V& v) {
    v("boxes", boxes);
    v("radius", radius, FieldFlag::NonNegative);
    v("itemWidth", itemWidth, FieldFlag::NonNegative);
    v("backScale", backScale, FieldFlag::NonNegative);
    v("turnSpeed", turnSpeed, FieldFlag::NonNegative);
    v("keys", keys);
  }

  // Asks the bank again and hands every box its item; the front box becomes the focused one
  // without a report. Without a bank on the object the list shows nothing.
  void Initialize();
  CircularListBox* GetFocusingBox() const { return focused_.Get(); }
  const std::vector<Ref<CircularListBox>>& GetBoxes() const { return boxes; }
  int contentCount() const { return count_; }
  // The content index in front (or turning toward it); -1 with no items.
  int FocusedContentID() const;
  // Turns the shortest way round until the item is in front. An index outside the items is
  // ignored (false).
  bool SelectContentID(int contentIndex);
  // Puts the item in front at once, reporting the change of focus.
  bool JumpToContentID(int contentIndex);
  // Steps one item on (+1) or back (-1).
  void Step(int items);
  bool settled() const { return !dragging_ && position_ == target_; }
  double position() const { return position_; }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 private:
  CircularListBank* Bank() const;
  int ContentOf(long item) const;
  // Places every box for the current position, hands out the items that came due.
  void Layout();
  void Settle();
  bool DragLocal(const PointerEventData& data, float& outX) const;
  void CollectBoxes();

  Ref<CircularListBox> focused_;
  int count_ = 0;
  double position_ = 0;  // in items along the endless row; item k shows content k mod count
  double target_ = 0;
  bool dragging_ = false;
  float dragStartX_ = 0;
  double dragStartPosition_ = 0;
  std::vector<int> siblingSlots_;  // scratch for the drawing order, kept to avoid allocating
  std::vector<CircularListBox*> order_;
};

}  // namespace eng
