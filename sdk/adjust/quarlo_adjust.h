#pragma once
// Starts the attribution service for the game and keeps what it learns: the campaign, the
// service's device id and the result of every tracked event. The game's own attribution events
// go to the service directly once it has been started here.
//
// It lives once per run: the first wrapper keeps the post and a later copy (the loading scene
// loaded again) removes its object, so the service is never started twice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "platform/services/attribution_backend.h"
#include "sdk/adjust/adjust_config.h"
#include "sdk/adjust/i_adjust_service.h"
#include "sdk/core/prefs/quarlo_prefs.h"

namespace quarlo::adjust {

inline constexpr std::string_view DEBUG_TAG = "Adjust";

class QuarloAdjust final : public eng::Component,
                           public IAdjustService,
                           public IAdjustEventCallbackListProvider {
  SF_TYPE(QuarloAdjust)

  static constexpr std::string_view kForceSandboxKey = "quarlo_adjust_force_sandbox_mode";
  static constexpr int kAdidTimeoutMs = 10000;
  static constexpr int kAttributionRequests = 20;
  static constexpr float kAttributionRetrySeconds = 5;
  static constexpr int kErrorLogLevel = 5;

  static QuarloAdjust* instance(const eng::World& world) {
    return eng::CurrentInstance<QuarloAdjust>(world);
  }

  // The stored override exists and holds true.
  static bool IsForceSandboxMode(eng::World& world);
  // Stores the opposite and quits, so that the next start uses the other environment.
  static void SwitchSandboxMode(eng::World& world);

  void TrackEvent(std::string_view adjustToken) override;
  std::optional<std::string> GetCampaign() const override;
  std::optional<std::string> GetAdid() const override;
  ECampaignType GetCampaignType() const override;
  const std::vector<EventWithStatus>& CallbackEventList() const override {
    return _eventWithStatusList;
  }
  void TrackAdRevenue(const platform::AdRevenueRecord& adRevenue);

  const std::string& AppToken() const { return appToken_; }
  AdjustEnvironment Environment() const { return environment_; }
  const std::string& CampaignName() const { return campaignName_; }
  const std::string& AdjustId() const { return adjustId_; }

  template <class V>
  void Fields(V& v) {
    v("editorCampaign", editorCampaign);
    v("editorAdId", editorAdId);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<std::string> _iapCampaigns{"iap"};
  std::vector<std::string> _blendedCampaigns{"blended", "bld", "hybrid"};
  std::vector<std::string> _googleCampaigns{"gg"};
  std::vector<std::string> _tapjoyCampaigns{"tapjoy"};
  std::string _orangicCampaign = "organic";
  std::vector<std::string> _googleCampaignsExclude{"br", "mx"};
  // Answered instead of the service's inside an editor; the desktop build never runs in one.
  std::string editorCampaign = "editor_campaign";
  std::string editorAdId = "editor_adid";
  int _getAtributionRetryCount = kAttributionRequests;

 private:
  void RequestAdid();
  void RequestAttribution();
  eng::Routine RequestAttributionLater();
  void SetCampaign(const std::string& campaign);
  void AddResult(const platform::AttributionEventResult& result, bool success);

  std::string appToken_;
  AdjustEnvironment environment_ = AdjustEnvironment::Production;
  AdjustConfig* _config = nullptr;
  std::vector<EventWithStatus> _eventWithStatusList;
  std::string campaignName_;
  std::string adjustId_;
  bool started_ = false;
};

// The stored sandbox override of world.
QuarloPrefs<bool>& ForceSandboxMode(eng::World& world);

}  // namespace quarlo::adjust
