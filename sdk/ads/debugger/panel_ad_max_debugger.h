#pragma once
// The ad package's debug panel, made from the object template "PanelAdMaxDebugger": a list of
// the single interstitial units and one of the rewarded units that the registered debugger
// providers hand it (none registered: both lists stay empty), and buttons that show an ad of
// each full-screen format through the ad service.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/debugger/ad_unit_visualizer.h"

namespace quarlo::advertisement::max {

class PanelAdMaxDebugger final : public eng::Component {
  SF_TYPE(PanelAdMaxDebugger)

  static constexpr std::string_view kTemplateName = "PanelAdMaxDebugger";
  static constexpr const char* kPlacement = "visualier";

  // Makes a new panel from the template; nullptr when the template is missing.
  static PanelAdMaxDebugger* Show(eng::World& world);

  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("adUnitVisualizerPrefab", adUnitVisualizerPrefab);
    v("interstitialContainer", interstitialContainer);
    v("rewardedContainer", rewardedContainer);
    v("btnClose", btnClose);
    v("btnShowInterstitial", btnShowInterstitial);
    v("btnShowRewarded", btnShowRewarded);
  }

  eng::Ref<AdUnitVisualizer> adUnitVisualizerPrefab;  // an inactive row of the panel
  eng::Ref<eng::RectTransform> interstitialContainer;
  eng::Ref<eng::RectTransform> rewardedContainer;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<eng::Button> btnShowInterstitial;
  eng::Ref<eng::Button> btnShowRewarded;

 private:
  void AddRow(const std::shared_ptr<AdUnit>& unit, eng::RectTransform* container);
};

}  // namespace quarlo::advertisement::max
