#pragma once
// The names the package prints for a C++ type: the registered full name ("Quarlo.IAdService") for
// registered classes, named interfaces, event records and enums, a plain spelling for the built-in
// kinds, and the demangled C++ name for anything else.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/named_ops.h"
#include "engine/data/enum_registry.h"
#include "engine/data/interface_info.h"
#include "engine/data/register_type.h"

namespace quarlo {

struct EventTypeInfo;

// A class registered under its own name (not one that only inherits a registered base).
// clang-format off
template <class T>
concept HasOwnTypeInfo = requires { eng::ExternalType<T>::Info(); } ||
                         requires { requires std::is_same_v<typename T::SfSelf, T>; };
// clang-format on

// An abstract class that names itself with SF_INTERFACE. Concrete classes inherit the static
// name of the interfaces they implement, so only abstract ones count as the interface itself.
template <class T>
concept NamedAbstractInterface = eng::NamedInterface<T> && std::is_abstract_v<T>;

template <class T>
concept IsEventRecord = requires {
  { T::StaticEvent() } -> std::same_as<const EventTypeInfo&>;
};

// "Quarlo.IAdService" -> "IAdService"; "std::string" -> "string".
std::string_view ShortTypeName(std::string_view fullName);

namespace detail {
std::string EventFullName(const EventTypeInfo& info);
}  // namespace detail

template <class T>
std::string FullTypeName() {
  using U = std::remove_cv_t<T>;
  if constexpr (HasOwnTypeInfo<U>) {
    return eng::TypeRegistry::Of<U>().fullName;
  } else if constexpr (NamedAbstractInterface<U>) {
    return std::string(U::StaticInterface().fullName);
  } else if constexpr (IsEventRecord<U>) {
    return detail::EventFullName(U::StaticEvent());
  } else if constexpr (std::is_enum_v<U>) {
    const eng::EnumInfo* info = eng::EnumRegistry::Of<U>();
    return info ? info->fullName : eng::TypeName(typeid(U));
  } else if constexpr (std::is_same_v<U, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<U, int>) {
    return "int";
  } else if constexpr (std::is_same_v<U, std::int64_t>) {
    return "int64";
  } else if constexpr (std::is_same_v<U, float>) {
    return "float";
  } else if constexpr (std::is_same_v<U, double>) {
    return "double";
  } else if constexpr (std::is_same_v<U, std::string>) {
    return "string";
  } else {
    return eng::TypeName(typeid(U));
  }
}

template <class T>
std::string ShortTypeName() {
  return std::string(ShortTypeName(FullTypeName<T>()));
}

}  // namespace quarlo
