#pragma once
// Operations callable by name with at most one argument: delayed calls (Invoke), animation events
// and timeline markers. Each type lists its operations once, in its .cpp file:
//
//   SF_OPERATIONS(game::MissionManager, eng::Component,
//                 eng::op("SpawnPhase", &game::MissionManager::SpawnPhase),
//                 eng::op("SetTimeScale", &game::MissionManager::SetTimeScale))
//
// The second argument is the nearest base class that lists operations of its own (or
// eng::Component); a type offers its own operations first, then its bases'. Types without a list
// of their own offer their bases' operations.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class GameObject;

enum class ArgKind { None, Int, Float, Bool, String, Object };

// The argument of a call by name; monostate when the caller has none.
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Calls target with the argument already converted; returns false when it does not fit.
  std::function<bool(Object& target, const OpArg& arg)> call;
};

namespace detail {

// Converts a call argument to a parameter type. A missing argument passes the type's default, as
// an animation event without a value does; int widens to float; any other mismatch fails.
template <class P>
bool ConvertArg(const OpArg& arg, P& out) {
  using V = std::remove_cvref_t<P>;
  if (std::holds_alternative<std::monostate>(arg)) {
    out = V{};
    return true;
  }
  if constexpr (std::is_same_v<V, float>) {
    if (const int* i = std::get_if<int>(&arg)) {
      out = static_cast<float>(*i);
      return true;
    }
  }
  if constexpr (std::is_pointer_v<V>) {
    using Pointee = std::remove_pointer_t<V>;
    static_assert(std::is_base_of_v<Object, Pointee>, "object arguments are eng::Object pointers");
    Object* const* o = std::get_if<Object*>(&arg);
    if (!o) return false;
    out = *o ? dynamic_cast<V>(*o) : nullptr;
    return *o == nullptr || out != nullptr;
  } else {
    const V* v = std::get_if<V>(&arg);
    if (!v) return false;
    out = *v;
    return true;
  }
}

template <class P>
constexpr ArgKind KindOf() {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<V, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<V, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<V, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_pointer_v<V>)
    return ArgKind::Object;
  else
    static_assert(sizeof(V) == 0, "operations take none, int, float, bool, string or object");
}

}  // namespace detail

// An operation from a member function with no parameter or one of int, float, bool, string
// (by value or const reference) or a pointer to an Object type. A result is ignored.
template <class T, class R>
Operation op(std::string name, R (T::*fn)()) {
  return {std::move(name), ArgKind::None, [fn](Object& target, const OpArg&) {
            (static_cast<T&>(target).*fn)();
            return true;
          }};
}

template <class T, class R, class P>
Operation op(std::string name, R (T::*fn)(P)) {
  return {std::move(name), detail::KindOf<P>(), [fn](Object& target, const OpArg& arg) {
            std::remove_cvref_t<P> value{};
            if (!detail::ConvertArg(arg, value)) return false;
            (static_cast<T&>(target).*fn)(value);
            return true;
          }};
}

class Operations {
 public:
  template <class T, class Base>
  static bool Register(std::initializer_list<Operation> operations) {
    static_assert(std::is_base_of_v<Base, T> || std::is_same_v<Base, T>);
    static_assert(std::is_base_of_v<Object, T>);
    return RegisterTable(
        typeid(T), typeid(Base),
        [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
        std::vector<Operation>(operations));
  }

  // The operation name offered by target's type or its bases; nullptr when none.
  static const Operation* Find(const Object& target, std::string_view name);
  // Calls op on target; an argument that does not fit is refused with a warning naming the
  // type and the operation.
  static bool Call(Object& target, const Operation& op, const OpArg& arg);

  using IsA = bool (*)(const Object&);
  static bool RegisterTable(std::type_index type, std::type_index base, IsA isA,
                            std::vector<Operation> operations);
};

// The type's name as the logs show it, with its namespace ("game::MissionManager").
std::string TypeName(const std::type_info& type);

}  // namespace eng

#define SF_OPS_CONCAT_(a, b) a##b
#define SF_OPS_CONCAT(a, b) SF_OPS_CONCAT_(a, b)
#define SF_OPERATIONS(Type, Base, ...)                                                    \
  [[maybe_unused]] static const bool SF_OPS_CONCAT(sf_operations_registered_, __LINE__) = \
      ::eng::Operations::Register<Type, Base>({__VA_ARGS__});
