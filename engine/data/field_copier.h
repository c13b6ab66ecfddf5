#pragma once
// Copies every field of one object onto another of the same type through the one field list, for
// cloning object trees. The source's field addresses are gathered first, then the destination is
// visited in the same order, so each field pairs with its twin without any offset arithmetic.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/data/clone_map.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_flags.h"

namespace eng {

class FieldAddressCollector {
 public:
  template <class T>
  void operator()(std::string_view, T& field, FieldFlag = FieldFlag::None) {
    addresses_.push_back(&field);
  }
  const std::vector<const void*>& Addresses() const { return addresses_; }

 private:
  std::vector<const void*> addresses_;
};

class FieldCopier {
 public:
  FieldCopier(const std::vector<const void*>& source, CloneMap& map) : source_(source), map_(map) {}

  template <class T>
  void operator()(std::string_view, T& field, FieldFlag = FieldFlag::None) {
    // A Fields list that varies between two objects of one type is a programming fault.
    if (next_ >= source_.size()) throw std::logic_error("field lists differ between clones");
    CopyFieldValue(field, *static_cast<const T*>(source_[next_++]), map_);
  }

 private:
  const std::vector<const void*>& source_;
  CloneMap& map_;
  std::size_t next_ = 0;
};

template <class T>
void CopyFields(T& dst, const T& src, CloneMap& map) {
  FieldAddressCollector collector;
  const_cast<T&>(src).Fields(collector);
  FieldCopier copier(collector.Addresses(), map);
  dst.Fields(copier);
}

}  // namespace eng
