#pragma once
// The two mediation ad units of one format: the dynamic one, tried first with a bid floor, and
// the default one, loaded without a floor while the other waits on its floored load.
#include <string>

namespace quarlo::advertisement::max {

struct AdUnitNefta {
  std::string DefaultId;
  std::string DynamicId;

  template <class V>
  void Fields(V& v) {
    v("DefaultId", DefaultId);
    v("DynamicId", DynamicId);
  }
};

}  // namespace quarlo::advertisement::max
