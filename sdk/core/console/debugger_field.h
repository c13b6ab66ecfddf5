#pragma once
// One label-value row of a console page. An absent value shows "NULL".
#include <optional>
#include <string>
#include <utility>

namespace quarlo {

struct DebuggerField {
  DebuggerField() = default;
  DebuggerField(std::string name, std::optional<std::string> value)
      : Name(std::move(name)), Value(std::move(value)) {}

  std::string Name;
  std::optional<std::string> Value;
};

}  // namespace quarlo
