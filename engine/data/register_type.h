#pragma once
// Registering a type: one line in the class, one beside its code.
//
//   class SignalTower : public eng::Component {
//     SF_TYPE(SignalTower)
//     ...
//     template <class V> void Fields(V& v) { v("radius", radius); }
//   };
//   SF_REGISTER(game::SignalTower, "Game.SignalTower", SF_BASES(eng::Component),
//               SF_INTERFACES(game::ICapturable));
//
// SF_TYPE leaves the class body in the public section. Bases are registered types, interfaces
// declare themselves with SF_INTERFACE; both are checked against the class at compile time. A
// class without Fields has no serialized fields; a class inherits its bases' fields only by
// calling their Fields first in its own. A class whose values must hold together (or stay in a
// range a flag cannot say) adds `std::string FieldProblem() const`, empty when they do; data that
// breaks it fails to load.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/data/engine_types.h"
#include "engine/data/fields.h"
#include "engine/data/interface_info.h"
#include "engine/data/macro_util.h"
#include "engine/data/type_info.h"
#include "engine/data/type_registry.h"

namespace eng {

template <class T>
const TypeInfo& TypeRegistry::Of() {
  if constexpr (requires { ExternalType<T>::Info(); }) {
    return ExternalType<T>::Info();
  } else {
    static_assert(std::is_same_v<typename T::SfSelf, T>,
                  "the type has no SF_TYPE of its own (it would report its base's type)");
    return T::StaticType();
  }
}

namespace detail {

template <class... B>
struct Bases {};
template <class... I>
struct Interfaces {};

void AddInterface(const InterfaceInfo& info, std::vector<std::string>& out);
std::string_view ShortName(std::string_view fullName);

template <class T, class... B, class... I>
TypeInfo MakeTypeInfo(std::string_view fullName, Bases<B...> = {}, Interfaces<I...> = {}) {
  static_assert(std::is_base_of_v<Object, T>, "registered types derive from eng::Object");
  static_assert((std::is_base_of_v<B, T> && ...), "a listed base is not a base of the type");
  static_assert((std::is_base_of_v<I, T> && ...), "the type does not implement a listed interface");
  TypeInfo info;
  info.fullName = std::string(fullName);
  info.shortName = std::string(ShortName(fullName));
  (info.bases.push_back(&TypeRegistry::Of<B>()), ...);
  (AddInterface(I::StaticInterface(), info.interfaces), ...);
  if constexpr (std::is_base_of_v<Component, T>) info.hooks = HookMaskOf<T>();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  if constexpr (HasFields<T>) {
    info.readFields = [](Object& o, JsonFieldReader& r) {
      static_cast<T&>(o).Fields(r);
      if constexpr (requires(const T& t) {
                      { t.FieldProblem() } -> std::convertible_to<std::string>;
                    }) {
        r.Check(static_cast<const T&>(o).FieldProblem());
      }
    };
    info.dumpFields = [](Object& o, FieldDumper& d) { static_cast<T&>(o).Fields(d); };
    info.listFields = [](Object& o, FieldNameLister& l) { static_cast<T&>(o).Fields(l); };
    info.copyFields = [](Object& target, const Object& source, CloneMap& map) {
      CopyFields(static_cast<T&>(target), static_cast<const T&>(source), map);
    };
  }
  return info;
}

struct TypeRegistrar {
  explicit TypeRegistrar(const TypeInfo& info) { TypeRegistry::Add(info); }
};

}  // namespace detail
}  // namespace eng

#define SF_TYPE(Class)                        \
 public:                                      \
  using SfSelf = Class;                       \
  static const ::eng::TypeInfo& StaticType(); \
  const ::eng::TypeInfo* Type() const override { return &StaticType(); }

#define SF_BASES(...) \
  ::eng::detail::Bases<__VA_ARGS__> {}
#define SF_INTERFACES(...) \
  ::eng::detail::Interfaces<__VA_ARGS__> {}

#define SF_REGISTER(Class, fullName, ...)                                        \
  const ::eng::TypeInfo& Class::StaticType() {                                   \
    static const ::eng::TypeInfo info =                                          \
        ::eng::detail::MakeTypeInfo<Class>(fullName __VA_OPT__(, ) __VA_ARGS__); \
    return info;                                                                 \
  }                                                                              \
  static const ::eng::detail::TypeRegistrar SF_DETAIL_CAT(sf_type_registrar_,    \
                                                          __LINE__)(Class::StaticType())
