#pragma once
// Where one ad unit stands in its load-and-show cycle.
#include <string_view>

namespace quarlo::advertisement::max {

enum class EAdUnitState {
  None = 0,
  Loading = 1,
  Loaded = 2,
  LoadFailed = 3,
  Showing = 4,
  Displayed = 5,
  DisplayFailed = 6,
  Hidden = 7,
};

// The member's name ("Loading"); "None" for a value outside the list.
std::string_view EAdUnitStateName(EAdUnitState state);

}  // namespace quarlo::advertisement::max
