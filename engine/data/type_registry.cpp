/*
 * Holds pointers to the registered types in one vector sorted by full name. Add keeps the order,
 * Find uses it for a binary search, and listings inherit it.
 */
#include "engine/data/type_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

// Filled during static initialisation, whose order across files is unspecified.
std::vector<const TypeInfo*>& Sorted() {
  // A function-local static is made on first call, so a registrar in any source file can add to it
  // before main. It holds pointers only, so each TypeInfo must outlive it.
  static std::vector<const TypeInfo*> types;
  return types;
}

auto LowerBound(std::string_view fullName) {
  auto& types = Sorted();
  return std::lower_bound(
      types.begin(), types.end(), fullName,
      [](const TypeInfo* t, std::string_view name) { return t->fullName < name; });
}

}  // namespace

void TypeRegistry::Add(const TypeInfo& info) {
  const auto it = LowerBound(info.fullName);
  // Adding the same TypeInfo again does nothing; only a different one under a taken name is an
  // error.
  if (it != Sorted().end() && (*it)->fullName == info.fullName) {
    if (*it != &info) {
      Log::Error("type " + info.fullName + " is registered twice; the first registration is kept");
    }
    return;
  }
  Sorted().insert(it, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
  const auto it = LowerBound(fullName);
  return it != Sorted().end() && (*it)->fullName == fullName ? *it : nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return Sorted(); }

std::vector<const TypeInfo*> TypeRegistry::Implementing(std::string_view name) {
  std::vector<const TypeInfo*> out;
  for (const TypeInfo* t : Sorted()) {
    if (t->fullName != name && t->IsA(name)) out.push_back(t);
  }
  return out;
}

}  // namespace eng
