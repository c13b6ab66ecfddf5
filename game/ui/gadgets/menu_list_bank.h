#pragma once
// The bank of a card list (gadgets or skills): it hands the circular list on its object the tab's
// items, and follows the list's focus: the card that gains focus loses its cover, the one that
// lost it dims again, and the tab shows the new card's item. Enabling the bank (opening the tab)
// lays the list out anew and shows the focused card's item.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/circular_list.h"

namespace game {

class MenuCard;

class MenuListBank : public eng::Component, public eng::CircularListBank {
  SF_TYPE(MenuListBank)

  // previous may be null (the first focus); current may be null (no items).
  void Select(eng::CircularListBox* previous, eng::CircularListBox* current);
  eng::CircularList* list() const { return GetComponent<eng::CircularList>(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  // The tab shows the current card's item; previous is null at the first focus.
  virtual void Selected(MenuCard* previous, MenuCard* current) = 0;

 private:
  eng::EventToken focusToken_ = 0;
};

// The item at index, or null for an index outside the list.
template <class T>
eng::Object* ItemAt(const std::vector<eng::Ref<T>>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
