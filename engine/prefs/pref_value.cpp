/*
 * Picks the name by variant index, so the cases must follow PrefValue's order of alternatives.
 */
#include "engine/prefs/pref_value.h"

namespace eng {

std::string_view PrefTypeName(const PrefValue& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

}  // namespace eng
