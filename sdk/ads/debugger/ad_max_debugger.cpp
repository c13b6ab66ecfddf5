/*
 * Supplies the two buttons of the ad package's console page, one opening the package's own panel
 * and the other the mediation service's debugger.
 */
#include "sdk/ads/debugger/ad_max_debugger.h"

#include "sdk/ads/debugger/panel_ad_max_debugger.h"
#include "sdk/core/console/declaration_order.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(quarlo::advertisement::max::AdMaxDebugger, "Quarlo.Advertisement.Max.AdMaxDebugger",
            SF_BASES(), SF_INTERFACES(quarlo::IDebuggerCategory));
QUARLO_DECLARATION_ORDER(quarlo::advertisement::max::AdMaxDebugger);

namespace quarlo::advertisement::max {

std::optional<std::vector<DebuggerButton>> AdMaxDebugger::Buttons(eng::World& world) {
  // The button actions run after this method has returned, so they hold the world's address; the
  // world must outlive the buttons.
  eng::World* shown = &world;
  return std::vector<DebuggerButton>{
      {"Show Debugger Panel", [shown] { PanelAdMaxDebugger::Show(*shown); }},
      {"Show Max Debugger", [shown] { LocalServices(*shown).mediation().ShowMediationDebugger(); }},
  };
}

}  // namespace quarlo::advertisement::max
