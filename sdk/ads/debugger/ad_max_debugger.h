#pragma once
// The ad package's console page: it opens the package's ad debug panel and the mediation
// service's own debugger screen.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/console/debugger_category_t.h"

namespace quarlo::advertisement::max {

class AdMaxDebugger final : public eng::Object, public DebuggerCategoryT<AdMaxDebugger> {
  SF_TYPE(AdMaxDebugger)

  std::optional<std::vector<DebuggerButton>> Buttons(eng::World& world) override;
};

}  // namespace quarlo::advertisement::max
