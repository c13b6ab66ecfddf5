/*
 * Keeps one list of types in the order they were added, and sorts other lists by each type's place
 * in it.
 */
#include "sdk/core/console/declaration_order.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace quarlo {
namespace {

// Filled during static initialisation, whose order across files is unspecified.
std::vector<const eng::TypeInfo*>& Declared() {
  // Constructed on the first call, so an Add from another file's static initialiser finds a live
  // vector.
  static std::vector<const eng::TypeInfo*> types;
  return types;
}

std::size_t PlaceOf(const eng::TypeInfo* type) {
  const auto& declared = Declared();
  const auto it = std::find(declared.begin(), declared.end(), type);
  // An unrecorded type gets the largest place and so sorts last.
  return it == declared.end() ? std::numeric_limits<std::size_t>::max()
                              : static_cast<std::size_t>(it - declared.begin());
}

}  // namespace

bool DeclarationOrder::Add(const eng::TypeInfo& type) {
  auto& declared = Declared();
  if (std::find(declared.begin(), declared.end(), &type) == declared.end()) {
    declared.push_back(&type);
  }
  return true;
}

void DeclarationOrder::Sort(std::vector<const eng::TypeInfo*>& types) {
  // Unrecorded types share one place and compare equal; only a stable sort keeps their given
  // order.
  std::stable_sort(types.begin(), types.end(), [](const eng::TypeInfo* a, const eng::TypeInfo* b) {
    return PlaceOf(a) < PlaceOf(b);
  });
}

}  // namespace quarlo
