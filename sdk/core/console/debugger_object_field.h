#pragma once
// One console row whose value is the field dump of an object (only the fields registered as safe
// to show are in the clear). The object is read while the page is drawn, within the same call
// that produced the row, so the pointer never outlives it.
#include <string>
#include <utility>

#include "engine/core/object.h"

namespace quarlo {

struct DebuggerObjectField {
  DebuggerObjectField() = default;
  DebuggerObjectField(std::string name, const eng::Object* value)
      : Name(std::move(name)), Value(value) {}

  std::string Name;
  const eng::Object* Value = nullptr;
};

}  // namespace quarlo
