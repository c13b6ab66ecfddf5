#include "engine/core/slot_table.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

// Shared by all worlds, so a handle from one world never matches an object of another.
std::atomic<std::uint32_t> g_nextGeneration{1};

}  // namespace

std::uint32_t SlotTable::NewGeneration() {
  std::uint32_t g = g_nextGeneration.fetch_add(1, std::memory_order_relaxed);
  if (g == 0) g = g_nextGeneration.fetch_add(1, std::memory_order_relaxed);  // 0 means empty
  return g;
}

SlotTable::SlotTable(std::uint32_t maxObjects) : maxObjects_(std::min(maxObjects, kMaxObjects)) {
  for (std::uint32_t n = 1; n < kMaxTables; ++n) {
    if (!live_[n]) {
      live_[n] = this;
      number_ = n;
      return;
    }
  }
  throw std::length_error("too many worlds alive at once: at most " +
                          std::to_string(kMaxTables - 1));
}

SlotTable::SlotTable(World& world, std::uint32_t maxObjects) : SlotTable(maxObjects) {
  world_ = &world;
}

SlotTable::~SlotTable() { live_[number_] = nullptr; }

void SlotTable::Add(Object& object) {
  if (object.handle_.generation != 0) throw std::logic_error("object is already in a slot table");
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (slots_.size() >= maxObjects_) {
      throw std::length_error("too many objects alive in one world: at most " +
                              std::to_string(maxObjects_));
    }
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    // Room to free every slot at once, so that a destroy in the middle of play never allocates.
    free_.reserve(slots_.capacity());
  }
  const std::uint32_t generation = NewGeneration();
  slots_[index] = {&object, generation};
  object.handle_ = {index, number_, generation};
}

void SlotTable::Remove(Object& object) {
  const ObjectHandle h = object.handle_;
  if (Get(h) != &object) return;
  slots_[h.index] = {};
  free_.push_back(h.index);
  object.handle_ = {};
}

}  // namespace eng
