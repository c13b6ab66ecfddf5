#pragma once
// The attribution wrapper's console page: its state, the event results, and a button that
// forces the Sandbox environment (or stops forcing it) from the next start on.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/console/debugger_category_t.h"

namespace quarlo::adjust {

class AdjustDebugger final : public eng::Object, public DebuggerCategoryT<AdjustDebugger> {
  SF_TYPE(AdjustDebugger)

  std::optional<std::vector<DebuggerButton>> Buttons(eng::World& world) override;
  std::optional<std::vector<DebuggerField>> Fields(eng::World& world) override;

  // "NULL" without a list provider, "No events found" for an empty list, else the summary with
  // the newest event first.
  static std::string EventListText(eng::World& world);
};

}  // namespace quarlo::adjust
