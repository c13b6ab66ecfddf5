#pragma once
// The one component of a kind that a world knows by name of its type: the scene-wide managers
// that other code reaches through a static instance accessor. Each world keeps its own slot (a
// world service), so two worlds, or two tests in one process, never see each other's instance.
//
// Who holds the slot is the claimant's rule, named where it claims:
//   TakeLatest - the latest one that wakes wins;
//   KeepFirst  - the first keeps the post, and a later one is told it lost (it usually destroys
//                its own object).
// Release, from OnDestroy, empties the slot only if the one going away holds it.
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace eng {

template <class T>
class InstanceSlot {
 public:
  explicit InstanceSlot(World&) {}

  T* Get() const { return held_.Get(); }

  void TakeLatest(T& claimant) { held_ = &claimant; }

  // True when claimant holds the slot afterwards (it was empty, or claimant held it already).
  bool KeepFirst(T& claimant) {
    T* holder = held_.Get();
    if (holder && holder != &claimant) return false;
    held_ = &claimant;
    return true;
  }

  void Release(const T& leaving) {
    if (held_.handle() == leaving.handle()) held_.Reset();
  }

  // For accessors that make or find an instance on demand.
  void Set(T* instance) { held_ = instance; }

 private:
  Ref<T> held_;
};

// The slot of T in world, made on first use.
template <class T>
InstanceSlot<T>& InstanceSlotOf(World& world) {
  return world.Service<InstanceSlot<T>>();
}

// The instance of T in world, or nullptr; does not make the slot.
template <class T>
T* CurrentInstance(const World& world) {
  const InstanceSlot<T>* slot = world.FindService<InstanceSlot<T>>();
  return slot ? slot->Get() : nullptr;
}

// Release for a component whose world may be going away: does not make the slot.
template <class T>
void ReleaseInstance(World& world, const T& leaving) {
  if (InstanceSlot<T>* slot = world.FindService<InstanceSlot<T>>()) slot->Release(leaving);
}

}  // namespace eng
