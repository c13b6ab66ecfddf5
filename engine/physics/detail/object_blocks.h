#pragma once
// Bullet's collision objects and bodies, packed side by side in blocks.
//
// Every Bullet step sweeps over all collision objects, the static city included (island tags,
// bounds, the kinematic save), reading a few fields of each. Allocated one by one, each with our
// records and its shape between them, they land at whatever stride the allocator makes, and a
// collider's allocations happen to add up to exactly 1 KiB: every object then falls into the
// same few cache sets, and a city's worth no longer stays cached from one step to the next (the
// sweep ran at half Bullet's own speed). In blocks they sit at their own size apart, which no
// power of two divides, and the whole sweep stays cached.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace eng::physics_detail {

template <class T, std::size_t kPerBlock = 256>
class ObjectBlocks {
 public:
  // Gives the object back to its blocks; a null owner deletes nothing.
  struct Deleter {
    ObjectBlocks* owner = nullptr;
    void operator()(T* item) const {
      if (owner) owner->Free(item);
    }
  };
  using Ptr = std::unique_ptr<T, Deleter>;

  ObjectBlocks() = default;
  ObjectBlocks(const ObjectBlocks&) = delete;
  ObjectBlocks& operator=(const ObjectBlocks&) = delete;
  // Every Ptr made here must be gone first: the blocks' owner declares them before what holds
  // the objects.
  ~ObjectBlocks() = default;

  template <class... Args>
  Ptr Make(Args&&... args) {
    void* at = Take();
    try {
      return Ptr(::new (at) T(std::forward<Args>(args)...), Deleter{this});
    } catch (...) {
      free_.push_back(at);
      throw;
    }
  }

  std::size_t live() const { return made_ - free_.size(); }

 private:
  struct alignas(T) Slot {
    std::byte bytes[sizeof(T)];
  };

  void* Take() {
    if (!free_.empty()) {
      void* at = free_.back();
      free_.pop_back();
      return at;
    }
    if (blocks_.empty() || usedInLast_ == kPerBlock) {
      blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
      usedInLast_ = 0;
      // Every object may be given back at once: the free list has room for them all, so freeing
      // one (a destroy in the middle of play) never allocates.
      free_.reserve(blocks_.size() * kPerBlock);
    }
    ++made_;
    return &blocks_.back()[usedInLast_++];
  }

  void Free(T* item) {
    item->~T();
    free_.push_back(item);
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::vector<void*> free_;
  std::size_t usedInLast_ = 0;
  std::size_t made_ = 0;
};

}  // namespace eng::physics_detail
