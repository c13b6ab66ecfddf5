#pragma once
// One console page button: its caption and what a click runs.
#include <functional>
#include <string>
#include <utility>

namespace quarlo {

struct DebuggerButton {
  DebuggerButton() = default;
  DebuggerButton(std::string name, std::function<void()> action)
      : Name(std::move(name)), Action(std::move(action)) {}

  std::string Name;
  std::function<void()> Action;
};

}  // namespace quarlo
