#pragma once
// The types services are registered and looked up under: named interfaces (abstract classes with
// SF_INTERFACE) and registered classes. Their full names are the registry keys.
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "sdk/core/type_names.h"

namespace quarlo {

// clang-format off
template <class T>
concept ServiceKey = std::is_polymorphic_v<T> && (HasOwnTypeInfo<T> || NamedAbstractInterface<T>);
// clang-format on

// The key of T, made once.
template <ServiceKey T>
const std::string& ServiceKeyOf() {
  static const std::string key = FullTypeName<T>();
  return key;
}

// A stored service as T; nullptr for a null or destroyed service.
template <ServiceKey T>
T* ServiceCast(eng::Object* service) {
  return service ? dynamic_cast<T*>(service) : nullptr;
}

}  // namespace quarlo
