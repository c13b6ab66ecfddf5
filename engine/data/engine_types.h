#pragma once
// The engine's own types that components and assets derive from, registered from the data layer
// because engine/core sits below it: "Eng.Component" (abstract) and "Eng.Asset".
#include "engine/core/component.h"
#include "engine/data/type_info.h"
#include "engine/data/type_registry.h"

namespace eng {

template <>
struct ExternalType<Component> {
  static const TypeInfo& Info();
};

inline const TypeInfo& ComponentType() { return ExternalType<Component>::Info(); }

}  // namespace eng
