#pragma once
// The console page of the ad service: its readiness and buttons that drive it. The service is
// looked up anew at every read and every click, so the page never holds on to one that is gone.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/console/i_debugger_category.h"

namespace quarlo {

class AdServiceDebugger final : public eng::Object, public IDebuggerCategory {
  SF_TYPE(AdServiceDebugger)

  std::string Name() const override { return "AdService"; }
  std::optional<std::vector<DebuggerButton>> Buttons(eng::World& world) override;
  std::optional<std::vector<DebuggerField>> Fields(eng::World& world) override;
  std::optional<std::vector<DebuggerObjectField>> ObjectFields(eng::World& world) override;

 private:
  // Logs "IAdService is null!" when there is none.
  static IAdService* AdService(eng::World& world) { return IAdService::Global(world); }
  static DebuggerButton ServiceButton(eng::World& world, std::string name,
                                      void (*action)(IAdService&));
};

}  // namespace quarlo
