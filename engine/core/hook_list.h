#pragma once
// The components to call for one hook. Add and remove are O(1): an entry knows its index and a
// removal moves the last entry into the hole. While the list is being walked, removals leave a
// hole that the walk skips (compacted when the walk ends) and additions wait for the next walk.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class HookList {
 public:
  // index is the component's own record of its place here (-1 when absent).
  void Add(Component& component, std::int32_t& index);
  void Remove(std::int32_t& index);

  std::size_t size() const { return entries_.size(); }
  Component* at(std::size_t i) const { return entries_[i].component; }  // nullptr: removed

  void BeginWalk() { ++walking_; }
  void EndWalk();

 private:
  struct Entry {
    Component* component;
    std::int32_t* index;
  };
  void SwapRemove(std::size_t i);

  std::vector<Entry> entries_;
  std::vector<std::size_t> holes_;
  int walking_ = 0;
};

}  // namespace eng
