#pragma once
// Lists the types of the game's own code modules (the main module, then the first-pass one) that
// are assignable to a given type, from the module type table. Unlike the inheritor search,
// abstract kinds and derived interfaces are listed too. The editor modules are never read.
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/core/reflection/module_types.h"

namespace quarlo {

class PredefinedAssemblyUtil {
 public:
  enum class AssemblyType { MainGame = 0, MainEditor = 1, FirstPassEditor = 2, FirstPass = 3 };

  // The kind of a module by its exact name (case included); nullopt for any other module.
  static std::optional<AssemblyType> GetAssemblyType(std::string_view assemblyName);

  // Not cached: its caller runs it once, before the first scene loads.
  static std::vector<const ModuleType*> GetTypes(std::string_view interfaceFullName);

  // Appends each of moduleTypes that is not the interface itself and is assignable to it.
  static void AddTypesFromAssembly(const std::vector<const ModuleType*>& moduleTypes,
                                   std::string_view interfaceFullName,
                                   std::vector<const ModuleType*>& results);
};

}  // namespace quarlo
