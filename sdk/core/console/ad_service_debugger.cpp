/*
 * Builds the ad service's console page as plain data: text fields, an object field and buttons.
 * Fields reads the service's state while the page is built, whereas button actions run later, at a
 * click. Most buttons call the service itself, but the two NotReady ones go to AdStatic.
 */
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

std::optional<std::vector<DebuggerField>> AdServiceDebugger::Fields(eng::World& world) {
  // Asking Exist first gives the page a readable row and avoids the log line that AdService writes
  // when there is none.
  if (!IAdService::Exist(world)) return std::vector<DebuggerField>{{"AdService", "Not Exist"}};
  IAdService* service = AdService(world);
  if (!service) return std::vector<DebuggerField>{};  // registered as none
  return std::vector<DebuggerField>{
      {"Is Interstitial Ready", BoolText(service->IsInterstitialReady())},
      {"Is Rewarded Video Ready", BoolText(service->IsRewardedVideoReady())},
      {"Is Banner Showing", BoolText(service->IsBannerShowing())},
  };
}

std::optional<std::vector<DebuggerObjectField>> AdServiceDebugger::ObjectFields(eng::World& world) {
  // IAdService is not an engine object, so this casts across to the implementer's eng::Object
  // side. The result is null when there is no service or it is not an engine object.
  return std::vector<DebuggerObjectField>{
      {"AdService", dynamic_cast<const eng::Object*>(AdService(world))}};
}

std::optional<std::vector<DebuggerButton>> AdServiceDebugger::Buttons(eng::World& world) {
  if (!IAdService::Exist(world)) return std::nullopt;
  // The actions outlive this call and keep this pointer, so the world must outlive the buttons.
  eng::World* shown = &world;
  return std::vector<DebuggerButton>{
      ServiceButton(world, "Show Interstitial",
                    [](IAdService& ads) { ads.ShowInterstitial("test", [] {}); }),
      {"Raise Interstitial NotReady",
       [shown] { AdStatic::RaiseAdShowFailNotReady(*shown, "debugger", EAdFormat::Interstitial); }},
      ServiceButton(world, "Show Rewarded Video",
                    [](IAdService& ads) { ads.ShowRewardedVideo("test", [] {}); }),
      {"Raise Rewarded Video NotReady",
       [shown] {
         AdStatic::RaiseAdShowFailNotReady(*shown, "debugger", EAdFormat::RewardedVideo);
       }},
      ServiceButton(world, "Show Banner", [](IAdService& ads) { ads.ShowBanner(); }),
      ServiceButton(world, "Hide Banner", [](IAdService& ads) { ads.HideBanner(); }),
      ServiceButton(world, "Destroy Banner", [](IAdService& ads) { ads.DestroyBanner(); }),
  };
}

// The action is a plain function pointer, so only lambdas without captures fit. A click does
// nothing more when the lookup finds no service.
DebuggerButton AdServiceDebugger::ServiceButton(eng::World& world, std::string name,
                                                void (*action)(IAdService&)) {
  return {std::move(name), [shown = &world, action] {
            if (IAdService* service = AdService(*shown)) action(*service);
          }};
}

}  // namespace quarlo
