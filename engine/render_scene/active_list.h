#pragma once
// The renderers the window draws: only those live (enabled on an active object), so a frame never
// walks the idle ones. Add and remove are O(1): each member keeps its own index and a removal
// moves the last member into the hole. Members leave in OnDisable, which always runs before they
// are destroyed, so the list never holds a dead one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

template <class T>
class ActiveList {
 public:
  // index is the member's record of its place here; -1 when absent.
  void Add(T& item, std::int32_t& index) {
    if (index >= 0) return;
    // A scene's worth of room at the first member, so that effects and markers switching on
    // in play do not grow the list at each new most-ever count.
    if (entries_.capacity() == 0) entries_.reserve(kRoomUpFront);
    index = static_cast<std::int32_t>(entries_.size());
    entries_.push_back({&item, &index});
  }

  void Remove(std::int32_t& index) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= entries_.size() || entries_[i].index != &index) {
      index = -1;  // not ours: nothing to unlink
      return;
    }
    entries_[i] = entries_.back();
    *entries_[i].index = static_cast<std::int32_t>(i);
    entries_.pop_back();
    index = -1;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  T& operator[](std::size_t i) const { return *entries_[i].item; }

 private:
  static constexpr std::size_t kRoomUpFront = 1024;
  struct Entry {
    T* item;
    std::int32_t* index;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
