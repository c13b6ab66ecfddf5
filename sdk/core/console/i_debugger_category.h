#pragma once
// One console page: a title, label-value rows, object dumps and action buttons. A page is a
// registered concrete class implementing this; the console makes a fresh one at every rebuild.
// The arrays are optional: an absent one adds no rows of that kind. Each is read for the world the
// console shows; a button's action may keep that world, which outlives the console.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/console/debugger_button.h"
#include "sdk/core/console/debugger_field.h"
#include "sdk/core/console/debugger_object_field.h"

namespace eng {
class World;
}

namespace quarlo {

class IDebuggerCategory {
 public:
  SF_INTERFACE("Quarlo.IDebuggerCategory")
  virtual ~IDebuggerCategory() = default;

  virtual std::string Name() const = 0;
  virtual std::optional<std::vector<DebuggerButton>> Buttons(eng::World& world) = 0;
  virtual std::optional<std::vector<DebuggerField>> Fields(eng::World& world) = 0;
  virtual std::optional<std::vector<DebuggerObjectField>> ObjectFields(eng::World& world) = 0;
};

}  // namespace quarlo
