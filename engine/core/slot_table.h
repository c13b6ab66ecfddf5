#pragma once
// The world's table of live objects, read by every Ref. A slot's generation changes when its object
// goes away, so stale handles read as empty.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class SlotTable {
 public:
  SlotTable() = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  void Add(Object& object);
  void Remove(Object& object);

  Object* Get(ObjectHandle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

  std::size_t liveCount() const { return slots_.size() - free_.size(); }

  // The table of the current world; Refs resolve against it. Set by World::MakeCurrent.
  static SlotTable* Current() { return current_; }
  static void SetCurrent(SlotTable* table) { current_ = table; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  static inline SlotTable* current_ = nullptr;
};

}  // namespace eng
