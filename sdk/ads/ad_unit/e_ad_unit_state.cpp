/*
 * Gives each ad unit state its name as text; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "sdk/ads/ad_unit/e_ad_unit_state.h"

namespace quarlo::advertisement::max {

std::string_view EAdUnitStateName(EAdUnitState state) {
  switch (state) {
    case EAdUnitState::None:
      return "None";
    case EAdUnitState::Loading:
      return "Loading";
    case EAdUnitState::Loaded:
      return "Loaded";
    case EAdUnitState::LoadFailed:
      return "LoadFailed";
    case EAdUnitState::Showing:
      return "Showing";
    case EAdUnitState::Displayed:
      return "Displayed";
    case EAdUnitState::DisplayFailed:
      return "DisplayFailed";
    case EAdUnitState::Hidden:
      return "Hidden";
  }
  // Reached only by a value that has no case above.
  return "None";
}

}  // namespace quarlo::advertisement::max
