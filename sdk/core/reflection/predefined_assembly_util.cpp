/*
 * Selects types from the module type table by the module that declares them and by assignability
 * to a named type. GetTypes sorts the table's entries into one bucket per known module kind, then
 * passes two of those buckets through AddTypesFromAssembly, which appends the matches to a shared
 * result list. Nothing is kept between calls.
 */
#include "sdk/core/reflection/predefined_assembly_util.h"

#include <array>

namespace quarlo {

std::optional<PredefinedAssemblyUtil::AssemblyType> PredefinedAssemblyUtil::GetAssemblyType(
    std::string_view assemblyName) {
  if (assemblyName == kGameModule) return AssemblyType::MainGame;
  if (assemblyName == kGameEditorModule) return AssemblyType::MainEditor;
  if (assemblyName == kFirstPassEditorModule) return AssemblyType::FirstPassEditor;
  if (assemblyName == kFirstPassModule) return AssemblyType::FirstPass;
  return std::nullopt;
}

std::vector<const ModuleType*> PredefinedAssemblyUtil::GetTypes(
    std::string_view interfaceFullName) {
  // Indexed by the enum's numeric value, so the size must cover the values 0 to 3; a new kind
  // needs a larger array.
  std::array<std::vector<const ModuleType*>, 4> byKind;
  for (const ModuleType* type : ModuleTypes::All()) {
    // Types of other modules, such as the core package, have no kind and are left out.
    if (const auto kind = GetAssemblyType(type->module)) {
      byKind[static_cast<std::size_t>(*kind)].push_back(type);
    }
  }
  std::vector<const ModuleType*> results;
  // The table lists "Skitterfall.FirstPass" before "Skitterfall.Game", so the buckets are what
  // puts the main module first. Within a module the full-name order stays.
  AddTypesFromAssembly(byKind[static_cast<std::size_t>(AssemblyType::MainGame)], interfaceFullName,
                       results);
  AddTypesFromAssembly(byKind[static_cast<std::size_t>(AssemblyType::FirstPass)], interfaceFullName,
                       results);
  return results;
}

void PredefinedAssemblyUtil::AddTypesFromAssembly(const std::vector<const ModuleType*>& moduleTypes,
                                                  std::string_view interfaceFullName,
                                                  std::vector<const ModuleType*>& results) {
  for (const ModuleType* type : moduleTypes) {
    if (type->fullName != interfaceFullName && type->IsAssignableTo(interfaceFullName)) {
      results.push_back(type);
    }
  }
}

}  // namespace quarlo
