#pragma once
// A call of a named operation bound in scene or template data: what a button's click, a toggle's
// change or a pointer event runs, as the scene's author wired it.
//
//   {"target": {"object": "input"}, "operation": "GachaCash", "int": 10}
//
// The call goes to every component of the target object that offers the operation (as animation
// events do). The argument follows the operation's parameter: pointer event data (or none) for an
// object parameter; the event's own value (a toggle's bool, a slider's float) when it is of the
// parameter's kind and useEventValue is set; otherwise the value written here.
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/ref.h"

namespace eng {

struct UiCall {
  Ref<GameObject> target;
  std::string operation;
  int intArg = 0;
  float floatArg = 0;
  bool boolArg = false;
  std::string stringArg;
  bool useEventValue = true;

  // Nothing happens when the target is gone or no operation is named.
  void Invoke(const OpArg& eventValue) const;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("operation", operation);
    v("int", intArg);
    v("float", floatArg);
    v("bool", boolArg);
    v("string", stringArg);
    v("useEventValue", useEventValue);
  }

 private:
  OpArg ArgumentFor(ArgKind kind, const OpArg& eventValue) const;
};

namespace detail {

// An event's arguments as the one value a bound call may receive; kinds the operations cannot
// take (vectors, several arguments) reach only the listeners added in code.
inline OpArg ToOpArg() { return {}; }

template <class A>
OpArg ToOpArg(const A& a) {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                std::is_same_v<V, std::string>) {
    return OpArg(std::in_place_type<V>, a);
  } else if constexpr (std::is_pointer_v<V>) {
    using P = std::remove_cv_t<std::remove_pointer_t<V>>;
    if constexpr (std::is_base_of_v<Object, P>) {
      return OpArg(std::in_place_type<Object*>, const_cast<P*>(a));
    } else {
      return {};
    }
  } else {
    return {};
  }
}

template <class A, class B, class... Rest>
OpArg ToOpArg(const A&, const B&, const Rest&...) {
  return {};
}

}  // namespace detail
}  // namespace eng
