#pragma once
// One row of the ad debug panel: a unit's name and id, its state in the state's colour and its
// eCPM. A tap loads a unit that has nothing (or failed) and shows one that has loaded.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_unit/ad_unit.h"

namespace quarlo::advertisement::max {

class AdUnitVisualizer final : public eng::Component, public eng::PointerClickHandler {
  SF_TYPE(AdUnitVisualizer)

  static eng::Color StateColor(EAdUnitState state);
  // "$1.50"; empty for an eCPM of 0.
  static std::string RevenueText(double ecpm);

  void SetAdUnit(std::shared_ptr<AdUnit> adUnit);
  const std::shared_ptr<AdUnit>& adUnit() const { return _adUnit; }

  void Update() override;
  void OnPointerClick(const eng::PointerEventData& data) override;

  template <class V>
  void Fields(V& v) {
    v("txtId", txtId);
    v("txtState", txtState);
    v("txtRevenue", txtRevenue);
  }

  eng::Ref<eng::Text> txtId;
  eng::Ref<eng::Text> txtState;
  eng::Ref<eng::Text> txtRevenue;

 private:
  std::shared_ptr<AdUnit> _adUnit;
  eng::Color _textColor{1, 1, 1, 1};
};

}  // namespace quarlo::advertisement::max
