/*
 * Keeps a dense array of components in step with the index variable each one lends it: whenever an
 * entry moves, its new place is written back through the stored pointer. That variable must
 * therefore stay at its address while listed.
 */
#include "engine/core/hook_list.h"

#include <algorithm>
#include <functional>

namespace eng {

void HookList::Add(Component& component, std::int32_t& index) {
  if (index >= 0) return;
  index = static_cast<std::int32_t>(entries_.size());
  entries_.push_back({&component, &index});
}

void HookList::Remove(std::int32_t& index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  index = -1;
  if (walking_ > 0) {
    entries_[i] = {nullptr, nullptr};
    holes_.push_back(i);
  } else {
    SwapRemove(i);
  }
}

void HookList::EndWalk() {
  if (--walking_ > 0 || holes_.empty()) return;
  // Highest first, so that every hole still lies inside the list when it is filled.
  std::sort(holes_.begin(), holes_.end(), std::greater<>());
  for (std::size_t hole : holes_) SwapRemove(hole);
  holes_.clear();
}

// Order is not kept: removing place 1 of 4 moves entry 3 there and sets its index to 1.
void HookList::SwapRemove(std::size_t i) {
  const std::size_t last = entries_.size() - 1;
  if (i != last) {
    entries_[i] = entries_[last];
    if (entries_[i].index) *entries_[i].index = static_cast<std::int32_t>(i);
  }
  entries_.pop_back();
}

}  // namespace eng
