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
  std::optional<std::vector<DebuggerButton>> Buttons() override;
  std::optional<std::vector<DebuggerField>> Fields() override;
  std::optional<std::vector<DebuggerObjectField>> ObjectFields() override;

 private:
  // Logs "IAdService is null!" when there is none.
  static IAdService* AdService() { return IAdService::Global(); }
  static DebuggerButton ServiceButton(std::string name, void (*action)(IAdService&));
};

}  // namespace quarlo
