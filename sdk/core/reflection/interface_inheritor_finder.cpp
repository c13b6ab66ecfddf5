#include "sdk/core/reflection/interface_inheritor_finder.h"

#include <map>

#include "engine/data/engine_types.h"
#include "engine/data/type_registry.h"

namespace quarlo {
namespace {

std::map<std::string, std::vector<const eng::TypeInfo*>, std::less<>>& TypeCache() {
  static std::map<std::string, std::vector<const eng::TypeInfo*>, std::less<>> cache;
  return cache;
}

}  // namespace

std::vector<const eng::TypeInfo*> InterfaceInheritorFinder::FindAllInheritorsOf(
    std::string_view interfaceFullName) {
  auto& cache = TypeCache();
  if (const auto it = cache.find(interfaceFullName); it != cache.end()) return it->second;
  std::vector<const eng::TypeInfo*> inheritors;
  for (const eng::TypeInfo* type : eng::TypeRegistry::All()) {
    if (IsValidInheritor(*type, interfaceFullName)) inheritors.push_back(type);
  }
  cache.emplace(std::string(interfaceFullName), inheritors);
  return inheritors;
}

bool InterfaceInheritorFinder::IsValidInheritor(const eng::TypeInfo& type,
                                                std::string_view interfaceFullName) {
  return type.fullName != interfaceFullName && type.IsA(interfaceFullName) && !type.IsAbstract();
}

void InterfaceInheritorFinder::ClearCache() { TypeCache().clear(); }

bool InterfaceInheritorFinder::IsComponent(const eng::TypeInfo& type) {
  return type.IsA(eng::ComponentType());
}

void InterfaceInheritorFinder::WarnNotCreated(const eng::TypeInfo& type, std::string_view reason) {
  eng::Log::Warning("Could not create instance of " + type.shortName + ": " + std::string(reason));
}

}  // namespace quarlo
