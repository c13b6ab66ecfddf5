#pragma once
// The base of console pages: T is the page class itself, whose short name, split into words,
// is the title ("AdMaxDebugger" shows "Ad Max Debugger"). The arrays start empty; a page
// overrides the reads it needs or stores arrays of its own.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/console/i_debugger_category.h"
#include "sdk/core/reflection/string_extension.h"
#include "sdk/core/type_names.h"

namespace quarlo {

template <class T>
class DebuggerCategoryT : public IDebuggerCategory {
 public:
  std::string Name() const final { return StringExtension::CamelCaseToWords(ShortTypeName<T>()); }

  std::optional<std::vector<DebuggerButton>> Buttons(eng::World&) override { return buttons_; }
  std::optional<std::vector<DebuggerField>> Fields(eng::World&) override { return fields_; }
  std::optional<std::vector<DebuggerObjectField>> ObjectFields(eng::World&) override {
    return objectFields_;
  }
  virtual void SetObjectFields(std::optional<std::vector<DebuggerObjectField>> value) {
    objectFields_ = std::move(value);
  }

 protected:
  DebuggerCategoryT()
      : buttons_(std::in_place), fields_(std::in_place), objectFields_(std::in_place) {}

  std::optional<std::vector<DebuggerButton>> buttons_;
  std::optional<std::vector<DebuggerField>> fields_;
  std::optional<std::vector<DebuggerObjectField>> objectFields_;
};

}  // namespace quarlo
