#pragma once
// The field visitor that only lists names, for checks of the field lists themselves.
#include <string_view>
#include <vector>

#include "engine/data/field_flags.h"

namespace eng {

class FieldNameLister {
 public:
  template <class T>
  void operator()(std::string_view name, T&, FieldFlag = FieldFlag::None) {
    names_.push_back(name);
  }
  const std::vector<std::string_view>& Names() const { return names_; }

 private:
  std::vector<std::string_view> names_;
};

}  // namespace eng
