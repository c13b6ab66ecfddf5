/*
 * Runs a bound operation by name on its target object. Invoke looks up the parameter kind,
 * ArgumentFor picks an argument to match, and the world makes the call.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/world.h"

namespace eng {

namespace {

template <class T>
bool Holds(const OpArg& a) {
  return std::holds_alternative<T>(a);
}

}  // namespace

OpArg UiCall::ArgumentFor(ArgKind kind, const OpArg& eventValue) const {
  switch (kind) {
    case ArgKind::None:
      return {};
    case ArgKind::Object:
      if (Holds<Object*>(eventValue)) return eventValue;
      // The type is spelled out so that the variant holds an Object* that is null.
      return OpArg(std::in_place_type<Object*>, nullptr);
    case ArgKind::Int:
      if (useEventValue && Holds<int>(eventValue)) return eventValue;
      return intArg;
    case ArgKind::Float:
      // An int event value also suits a float parameter and is passed on still as an int; an int
      // parameter does not take a float.
      if (useEventValue && (Holds<float>(eventValue) || Holds<int>(eventValue))) return eventValue;
      return floatArg;
    case ArgKind::Bool:
      if (useEventValue && Holds<bool>(eventValue)) return eventValue;
      return OpArg(std::in_place_type<bool>, boolArg);
    case ArgKind::String:
      if (useEventValue && Holds<std::string>(eventValue)) return eventValue;
      return stringArg;
  }
  return {};
}

void UiCall::Invoke(const OpArg& eventValue) const {
  GameObject* object = target.Get();
  if (!object || operation.empty()) return;
  // Copied: the operation may destroy the object that holds this call.
  const std::string name = operation;
  // The first component that offers the operation decides the kind for the whole call; if none
  // does, the argument stays empty.
  ArgKind kind = ArgKind::None;
  for (int i = 0; i < object->componentCount(); ++i) {
    if (const Operation* op = Operations::Find(object->GetComponentAt(i), name)) {
      kind = op->arg;
      break;
    }
  }
  const OpArg arg = ArgumentFor(kind, eventValue);
  object->world().CallOperation(*object, name, arg);
}

}  // namespace eng
