#pragma once
// The rewarded-video loader, on the mediation service's rewarded calls and callbacks, with the
// reward granted to the show it belongs to.
#include "engine/data/register_type.h"
#include "sdk/ads/ad_nefta_base.h"

namespace quarlo::advertisement::max {

class RewardVideoNefta final : public AdNeftaBase<RewardVideoCallbackData> {
  SF_TYPE(RewardVideoNefta)

  EAdFormat Format() const override { return EAdFormat::RewardedVideo; }

 protected:
  bool InternalIsReady(const std::string& adUnitId) override;
  void InternalLoad(const std::string& adUnitId) override;
  void InternalShow(const std::string& adUnitId) override;
  void RegisterCallback() override;
  void SetExtraParameter(const std::string& adUnitId, std::string_view key,
                         std::string_view value) override;
};

}  // namespace quarlo::advertisement::max
