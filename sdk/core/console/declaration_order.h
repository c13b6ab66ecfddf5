#pragma once
// The order in which console checks and pages were declared. The type registry lists types by
// full name, but the console shows its rows in declaration order, so each check and page records
// itself here beside its SF_REGISTER line:
//
//   SF_REGISTER(quarlo::AdServiceValidator, "Quarlo.AdServiceValidator", ...);
//   QUARLO_DECLARATION_ORDER(quarlo::AdServiceValidator);
//
// Registrations in one file run top to bottom, and a library's run before those of the libraries
// above it, so the core package's entries come first, in the order they are written.
#include <vector>

#include "engine/data/macro_util.h"
#include "engine/data/type_info.h"

namespace quarlo {

class DeclarationOrder {
 public:
  // Records the type once; a second record of it keeps the first place.
  static bool Add(const eng::TypeInfo& type);
  // Recorded types first, in declaration order, then the others in the order given.
  static void Sort(std::vector<const eng::TypeInfo*>& types);
};

}  // namespace quarlo

#define QUARLO_DECLARATION_ORDER(Class)                                                   \
  [[maybe_unused]] static const bool SF_DETAIL_CAT(quarlo_declaration_order_, __LINE__) = \
      ::quarlo::DeclarationOrder::Add(Class::StaticType())
