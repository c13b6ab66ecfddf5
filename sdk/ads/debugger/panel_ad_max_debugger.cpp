/*
 * Builds the ad debug panel from its template and wires it up once in Start. The close button
 * destroys the panel, the two show buttons go through the global ad service, and the rows are
 * copied from an inactive row, one for each unit the providers return. The providers are read only
 * in Start, so units they add later do not appear in an open panel. Unset references are skipped,
 * leaving the rest of the panel working.
 */
#include "sdk/ads/debugger/panel_ad_max_debugger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "sdk/ads/debugger/i_debugger_ad_providers.h"
#include "sdk/core/ads/i_ad_service.h"

SF_REGISTER(quarlo::advertisement::max::PanelAdMaxDebugger,
            "Quarlo.Advertisement.Max.PanelAdMaxDebugger", SF_BASES(eng::Component));

namespace quarlo::advertisement::max {
namespace {

// The units of a provider; none (after the locator's " is null!" line) when it is not there.
template <class Provider>
std::vector<std::shared_ptr<AdUnit>> UnitsOf(eng::World& world) {
  Provider* provider = Provider::Global(world);
  return provider ? provider->Ids() : std::vector<std::shared_ptr<AdUnit>>{};
}

}  // namespace

PanelAdMaxDebugger* PanelAdMaxDebugger::Show(eng::World& world) {
  eng::GameObject* made =
      eng::Templates::Instantiate(world, kTemplateName, eng::Vec3{}, eng::Quat::identity);
  if (!made) return nullptr;
  made->SetActive(true);
  return made->GetComponent<PanelAdMaxDebugger>();
}

void PanelAdMaxDebugger::Start() {
  // The close action holds a Ref and resolves it on the tap, so it does nothing if the panel is
  // already gone.
  const eng::Ref<eng::GameObject> self(&gameObject());
  if (eng::Button* close = btnClose.Get()) {
    close->onClick.Add([self] {
      if (eng::GameObject* panel = self.Get()) panel->world().Destroy(*panel);
    });
  }
  if (eng::Button* show = btnShowInterstitial.Get()) {
    show->onClick.Add([shown = &world()] {
      // The service is looked up on each tap, so one that registers after the panel has started is
      // still found.
      if (IAdService* ads = IAdService::Global(*shown)) {
        // AdServiceBase also runs this callback when ads are removed or it has no provider, so the
        // log line alone does not prove that an ad was on screen.
        ads->ShowInterstitial(kPlacement, [] { eng::Log::Info("Interstitial closed"); });
      }
    });
  }
  if (eng::Button* show = btnShowRewarded.Get()) {
    show->onClick.Add([shown = &world()] {
      if (IAdService* ads = IAdService::Global(*shown)) {
        ads->ShowRewardedVideo(kPlacement, [] { eng::Log::Info("Rewarded"); });
      }
    });
  }
  for (const auto& unit : UnitsOf<IDebuggerInterstitialProvider>(world())) {
    AddRow(unit, interstitialContainer.Get());
  }
  for (const auto& unit : UnitsOf<IDebuggerRewardProvider>(world())) {
    AddRow(unit, rewardedContainer.Get());
  }
}

void PanelAdMaxDebugger::AddRow(const std::shared_ptr<AdUnit>& unit,
                                eng::RectTransform* container) {
  AdUnitVisualizer* original = adUnitVisualizerPrefab.Get();
  // A missing row template, container or unit skips this row only; the loops in Start carry on
  // with the next unit.
  if (!original || !container || !unit) return;
  // A copy becomes the container's last child, so the rows keep the provider's order.
  eng::GameObject& row =
      eng::Templates::Instantiate(original->gameObject(), container->transform().position(),
                                  eng::Quat::identity, &container->transform());
  // The copied row is inactive like its original, so it has to be switched on.
  row.SetActive(true);
  // The row shares ownership of the unit and keeps it alive while it is shown.
  if (auto* visualizer = row.GetComponent<AdUnitVisualizer>()) visualizer->SetAdUnit(unit);
}

}  // namespace quarlo::advertisement::max
