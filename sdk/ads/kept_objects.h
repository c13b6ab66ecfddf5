#pragma once
// The package's listeners that live from their creation to the end of the run, owned by the
// world so that their registrations never outlive them.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace quarlo::advertisement::max {

template <class T>
struct KeptObjects {
  explicit KeptObjects(eng::World&) {}
  std::vector<std::unique_ptr<T>> items;
};

// Makes a T that world keeps.
template <class T, class... Args>
T& KeepForTheRun(eng::World& world, Args&&... args) {
  auto& kept = world.Service<KeptObjects<T>>().items;
  kept.push_back(std::make_unique<T>(std::forward<Args>(args)...));
  return *kept.back();
}

}  // namespace quarlo::advertisement::max
