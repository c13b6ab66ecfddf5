#pragma once
// The attribution wrapper as a global service, and the list of its event results. Only the
// console reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/adjust/e_campaign_type.h"
#include "sdk/adjust/event_with_status.h"
#include "sdk/core/services/global_service.h"

namespace quarlo::adjust {

class IAdjustService : public IGlobalService<IAdjustService> {
 public:
  SF_INTERFACE("Quarlo.Adjust.IAdjustService")
  virtual ~IAdjustService() = default;

  virtual void TrackEvent(std::string_view adjustToken) = 0;
  // Nothing while it is not known.
  virtual std::optional<std::string> GetCampaign() const = 0;
  virtual std::optional<std::string> GetAdid() const = 0;
  virtual ECampaignType GetCampaignType() const = 0;
};

class IAdjustEventCallbackListProvider : public IGlobalService<IAdjustEventCallbackListProvider> {
 public:
  SF_INTERFACE("Quarlo.Adjust.IAdjustEventCallbackListProvider")
  virtual ~IAdjustEventCallbackListProvider() = default;

  // Oldest first.
  virtual const std::vector<EventWithStatus>& CallbackEventList() const = 0;
};

}  // namespace quarlo::adjust
