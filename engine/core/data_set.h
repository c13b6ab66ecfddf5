#pragma once
// The data one run has loaded: the layer names, and the stores of the data kinds the libraries
// above keep (settings assets, object templates, behaviour graphs, timelines), each a part made
// on first use. The program loads it once into its world; worlds made to check or build data
// beside that one share it (World(std::shared_ptr<DataSet>)). A world made on its own, as a
// test's, starts with an empty set, so nothing one test loads is seen by the next.
//
// Only the main thread loads or reads a data set.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/layer_table.h"
#include "engine/core/type_key.h"

namespace eng {

class DataSet {
 public:
  DataSet() = default;
  ~DataSet();  // parts go newest first: a later store may point into an earlier one
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }

  // The part of type T, made on first use (T is default-constructible).
  template <class T>
  T& Part() {
    if (T* existing = FindPart<T>()) return *existing;
    auto part = std::make_shared<T>();
    T& ref = *part;
    parts_.push_back({TypeKey<T>(), std::move(part)});
    return ref;
  }
  template <class T>
  T* FindPart() const {
    for (const Entry& entry : parts_) {
      if (entry.key == TypeKey<T>()) return static_cast<T*>(entry.part.get());
    }
    return nullptr;
  }

 private:
  struct Entry {
    const void* key;
    std::shared_ptr<void> part;
  };
  LayerTable layers_;
  std::vector<Entry> parts_;  // creation order
};

}  // namespace eng
