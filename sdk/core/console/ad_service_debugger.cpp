#include "sdk/core/console/ad_service_debugger.h"

#include <utility>

#include "sdk/core/ads/ad_static.h"
#include "sdk/core/console/declaration_order.h"

SF_REGISTER(quarlo::AdServiceDebugger, "Quarlo.AdServiceDebugger", SF_BASES(),
            SF_INTERFACES(quarlo::IDebuggerCategory));
QUARLO_DECLARATION_ORDER(quarlo::AdServiceDebugger);

namespace quarlo {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::optional<std::vector<DebuggerField>> AdServiceDebugger::Fields() {
  if (!IAdService::Exist()) return std::vector<DebuggerField>{{"AdService", "Not Exist"}};
  IAdService* service = AdService();
  if (!service) return std::vector<DebuggerField>{};  // registered as none
  return std::vector<DebuggerField>{
      {"Is Interstitial Ready", BoolText(service->IsInterstitialReady())},
      {"Is Rewarded Video Ready", BoolText(service->IsRewardedVideoReady())},
      {"Is Banner Showing", BoolText(service->IsBannerShowing())},
  };
}

std::optional<std::vector<DebuggerObjectField>> AdServiceDebugger::ObjectFields() {
  return std::vector<DebuggerObjectField>{
      {"AdService", dynamic_cast<const eng::Object*>(AdService())}};
}

std::optional<std::vector<DebuggerButton>> AdServiceDebugger::Buttons() {
  if (!IAdService::Exist()) return std::nullopt;
  return std::vector<DebuggerButton>{
      ServiceButton("Show Interstitial",
                    [](IAdService& ads) { ads.ShowInterstitial("test", [] {}); }),
      {"Raise Interstitial NotReady",
       [] { AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial); }},
      ServiceButton("Show Rewarded Video",
                    [](IAdService& ads) { ads.ShowRewardedVideo("test", [] {}); }),
      {"Raise Rewarded Video NotReady",
       [] { AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::RewardedVideo); }},
      ServiceButton("Show Banner", [](IAdService& ads) { ads.ShowBanner(); }),
      ServiceButton("Hide Banner", [](IAdService& ads) { ads.HideBanner(); }),
      ServiceButton("Destroy Banner", [](IAdService& ads) { ads.DestroyBanner(); }),
  };
}

DebuggerButton AdServiceDebugger::ServiceButton(std::string name, void (*action)(IAdService&)) {
  return {std::move(name), [action] {
            if (IAdService* service = AdService()) action(*service);
          }};
}

}  // namespace quarlo
