/*
 * Holds the registered enumerations in one store with two indexes: byType owns each EnumInfo and
 * byName borrows it. Entries are not removed, so the pointers that Find returns last as long as
 * the store.
 */
#include "engine/data/enum_registry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Store {
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> byType;
  std::unordered_map<std::string_view, const EnumInfo*> byName;
};

// Registrations run during static initialisation, in any order across files.
Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void EnumRegistry::Add(std::type_index type, EnumInfo info) {
  Store& s = TheStore();
  // A clash on either key refuses the whole registration, which keeps both maps holding the same
  // set.
  if (s.byType.count(type) != 0 || s.byName.count(info.fullName) != 0) {
    Log::Error("enum " + info.fullName + " is registered twice; the first registration is kept");
    return;
  }
  auto owned = std::make_unique<EnumInfo>(std::move(info));
  // The key is a view into the heap object's own name, so it is taken from owned, before the next
  // line moves that away.
  s.byName.emplace(owned->fullName, owned.get());
  s.byType.emplace(type, std::move(owned));
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
  const Store& s = TheStore();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second.get();
}

const EnumInfo* EnumRegistry::Find(std::string_view fullName) {
  const Store& s = TheStore();
  auto it = s.byName.find(fullName);
  return it == s.byName.end() ? nullptr : it->second;
}

std::vector<const EnumInfo*> EnumRegistry::All() {
  std::vector<const EnumInfo*> out;
  for (const auto& [name, info] : TheStore().byName) out.push_back(info);
  // The map's iteration order is unspecified, so sorting is what makes the result stable.
  std::sort(out.begin(), out.end(),
            [](const EnumInfo* a, const EnumInfo* b) { return a->fullName < b->fullName; });
  return out;
}

}  // namespace eng
