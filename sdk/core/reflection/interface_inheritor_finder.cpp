/*
 * Answers which concrete registered classes implement an interface, given its full name.
 * FindAllInheritorsOf looks in a cache that lives in the world as a service, and on a miss filters
 * the whole registry through IsValidInheritor and stores the result. ClearCache empties that store
 * for one world, and the remaining helpers serve the instance-making templates in the header.
 */
#include "sdk/core/reflection/interface_inheritor_finder.h"

#include <map>

#include "engine/core/world.h"
#include "engine/data/engine_types.h"
#include "engine/data/type_registry.h"

namespace quarlo {
namespace {

// The answers found so far in this world.
struct TypeCache {
  explicit TypeCache(eng::World&) {}
  // The transparent comparator lets find take a string_view without building a string first.
  std::map<std::string, std::vector<const eng::TypeInfo*>, std::less<>> byInterface;
};

}  // namespace

std::vector<const eng::TypeInfo*> InterfaceInheritorFinder::FindAllInheritorsOf(
    eng::World& world, std::string_view interfaceFullName) {
  TypeCache& cache = world.Service<TypeCache>();
  const auto it = cache.byInterface.find(interfaceFullName);
  if (it != cache.byInterface.end()) return it->second;
  std::vector<const eng::TypeInfo*> inheritors;
  for (const eng::TypeInfo* type : eng::TypeRegistry::All()) {
    if (IsValidInheritor(*type, interfaceFullName)) inheritors.push_back(type);
  }
  // An empty result is stored too, so an interface without inheritors is scanned once. Types
  // registered later stay unseen until ClearCache.
  cache.byInterface.emplace(std::string(interfaceFullName), inheritors);
  return inheritors;
}

bool InterfaceInheritorFinder::IsValidInheritor(const eng::TypeInfo& type,
                                                std::string_view interfaceFullName) {
  return type.fullName != interfaceFullName && type.IsA(interfaceFullName) && !type.IsAbstract();
}

void InterfaceInheritorFinder::ClearCache(eng::World& world) {
  if (TypeCache* cache = world.FindService<TypeCache>()) cache->byInterface.clear();
}

bool InterfaceInheritorFinder::IsComponent(const eng::TypeInfo& type) {
  return type.IsA(eng::ComponentType());
}

void InterfaceInheritorFinder::WarnNotCreated(const eng::TypeInfo& type, std::string_view reason) {
  eng::Log::Warning("Could not create instance of " + type.shortName + ": " + std::string(reason));
}

}  // namespace quarlo
