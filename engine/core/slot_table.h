#pragma once
// A world's table of live objects, read by every Ref. A slot's generation changes when its object
// goes away, so stale handles read as empty. Each table takes a number while it lives; a handle
// carries the number of its own table, so resolving it needs no notion of a current world. Other
// kinds of handle (tweens, floating numbers) carry the number too, to find their world by it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World;

class SlotTable {
 public:
  // Table numbers below this fit a handle; number 0 is never taken, so one fewer world may live
  // at once.
  static constexpr std::size_t kMaxTables = ObjectHandle::kTableLimit;
  // Slot indexes below this fit a handle.
  static constexpr std::uint32_t kMaxObjects = ObjectHandle::kIndexLimit;

  // maxObjects (at most kMaxObjects) bounds the objects alive at once in this table; adding one
  // more throws std::length_error.
  explicit SlotTable(std::uint32_t maxObjects = kMaxObjects);
  // The table of world: WorldOf finds world by the table's number while the table lives.
  explicit SlotTable(World& world, std::uint32_t maxObjects = kMaxObjects);
  ~SlotTable();
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  void Add(Object& object);
  void Remove(Object& object);

  Object* Get(ObjectHandle handle) const {
    if (handle.table != number_ || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

  // The object in whichever live table the handle names; nullptr once that table is gone.
  static Object* Resolve(ObjectHandle handle) {
    const SlotTable* table = live_[handle.table];  // every number a handle can hold is in range
    return table ? table->Get(handle) : nullptr;
  }

  // The world whose table has this number, or nullptr once that table is gone (or for a table
  // made without a world).
  static World* WorldOf(std::uint32_t number) {
    const SlotTable* table = number < kMaxTables ? live_[number] : nullptr;
    return table ? table->world_ : nullptr;
  }
  // The world that holds object, or nullptr for an object outside any world.
  static World* WorldOf(const Object& object) { return WorldOf(object.handle().table); }

  std::uint32_t number() const { return number_; }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

  // A generation no handle of this run has had (never 0). Other kinds of handle that must not
  // match across worlds (tweens, floating numbers) take theirs here too.
  static std::uint32_t NewGeneration();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::uint32_t number_ = 0;
  std::uint32_t maxObjects_;
  World* world_ = nullptr;

  // The live tables by number; number 0 stays empty so that an empty handle resolves to nothing.
  // Only the main thread makes, destroys and reads worlds.
  static inline std::array<const SlotTable*, kMaxTables> live_{};
};

}  // namespace eng
