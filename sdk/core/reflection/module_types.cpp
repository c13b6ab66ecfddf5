/*
 * Holds one process-wide table of pointers to registered types, sorted by module and then by full
 * name. Add keeps that order at each insertion, so All can hand the table out as it is and Modules
 * needs a single pass. No lock guards the table.
 */
#include "sdk/core/reflection/module_types.h"

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"

namespace quarlo {
namespace {

// Filled during static initialisation, whose order across files is unspecified.
std::vector<const ModuleType*>& Sorted() {
  // Built on the first call, so an Add from another file's static initialiser already finds a
  // constructed vector.
  static std::vector<const ModuleType*> types;
  return types;
}

bool Before(const ModuleType* a, const ModuleType* b) {
  return std::tie(a->module, a->fullName) < std::tie(b->module, b->fullName);
}

}  // namespace

bool ModuleType::IsAssignableTo(std::string_view name) const {
  return fullName == name ||
         std::find(interfaces.begin(), interfaces.end(), name) != interfaces.end();
}

void ModuleTypes::Add(const ModuleType& type) {
  auto& types = Sorted();
  for (const ModuleType* known : types) {
    if (known->fullName != type.fullName) continue;
    // Adding the same object again is silently ignored; only a different object with a taken name
    // is logged.
    if (known != &type) {
      eng::Log::Error("type " + type.fullName +
                      " is registered twice; the first registration is kept");
    }
    return;
  }
  types.insert(std::upper_bound(types.begin(), types.end(), &type, Before), &type);
}

const std::vector<const ModuleType*>& ModuleTypes::All() { return Sorted(); }

std::vector<std::string_view> ModuleTypes::Modules() {
  std::vector<std::string_view> names;
  for (const ModuleType* type : Sorted()) {
    // Comparing with the last name is enough because equal modules are adjacent: A, A, B gives A,
    // B.
    if (names.empty() || names.back() != type->module) names.push_back(type->module);
  }
  return names;
}

}  // namespace quarlo
