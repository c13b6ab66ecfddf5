/*
 * Runs the attribution service for a world and collects its answers. Awake settles which wrapper
 * stays and registers it under three service types. Start then reads the config, hands token,
 * environment and callbacks to the backend, and asks for the device id and the campaign. The
 * answers arrive through callbacks that fill adjustId_, campaignName_ and the event list; until
 * then the getters return nothing. GetCampaignType works out the kind from the name on each call.
 */
#include "sdk/adjust/quarlo_adjust.h"

#include <algorithm>
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/logging/debugger.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(quarlo::adjust::QuarloAdjust, "QuarloAdjust.QuarloAdjust", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::adjust::IAdjustService,
                          quarlo::adjust::IAdjustEventCallbackListProvider));

namespace quarlo::adjust {
namespace {

// The desktop build never runs inside the engine's editor.
constexpr bool kInEditor = false;

// Each world keeps its own, so the cache of one run never answers for another.
struct SandboxPref {
  explicit SandboxPref(eng::World& world)
      : pref(world, std::string(QuarloAdjust::kForceSandboxKey), false) {}
  QuarloPrefs<bool> pref;
};

bool ContainsAny(const std::string& text, const std::vector<std::string>& parts) {
  return std::any_of(parts.begin(), parts.end(), [&text](const std::string& part) {
    return text.find(part) != std::string::npos;
  });
}

// An empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

QuarloPrefs<bool>& ForceSandboxMode(eng::World& world) { return world.Service<SandboxPref>().pref; }

bool QuarloAdjust::IsForceSandboxMode(eng::World& world) {
  QuarloPrefs<bool>& pref = ForceSandboxMode(world);
  // A key that was never stored counts as not forced.
  return pref.HasKey() && pref.Value();
}

void QuarloAdjust::SwitchSandboxMode(eng::World& world) {
  // With nothing stored yet, the first switch stores true and the next one false.
  ForceSandboxMode(world).SetValue(!IsForceSandboxMode(world));
  eng::Application::Quit(world);
}

void QuarloAdjust::Awake() {
  // A later copy must leave before the registrations below, or the services would point to an
  // object about to be destroyed.
  if (!eng::InstanceSlotOf<QuarloAdjust>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  IAdjustService::Register(world(), this);
  IGlobalService<QuarloAdjust>::Register(world(), this);
  IAdjustEventCallbackListProvider::Register(world(), this);
}

void QuarloAdjust::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void QuarloAdjust::Start() {
  // The instance test stops a surplus copy, and started_ stops a second start of the one that
  // stays.
  if (instance(world()) != this || started_) return;
  _config = AdjustConfig::Instance(world());
  if (!_config) return;  // the settings base has said so
  // Set only once the config is found, so a Start without one leaves the wrapper unstarted.
  started_ = true;
  appToken_ = _config->AppToken();
  // A forced sandbox wins over the environment in the config asset.
  environment_ = IsForceSandboxMode(world()) ? AdjustEnvironment::Sandbox : _config->Environment();

  platform::AttributionConfig config;
  config.appToken = appToken_;
  config.environment = environment_;
  config.logLevel = kErrorLogLevel;
  config.onEventSuccess = [this](const platform::AttributionEventResult& r) { AddResult(r, true); };
  config.onEventFailure = [this](const platform::AttributionEventResult& r) {
    AddResult(r, false);
  };
  config.onAttributionChanged = [this](const platform::AttributionInfo& info) {
    Debugger::LogInfo(world(), "Adjust Attribution Changed: " + info.campaign, DEBUG_TAG);
    // A blank name is logged but does not overwrite a campaign already known.
    if (!IsBlank(info.campaign)) SetCampaign(info.campaign);
  };
  LocalServices(world()).attribution().InitSdk(std::move(config));

  RequestAdid();
  RequestAttribution();
  Debugger::LogInfo(
      world(), "Init Adjust: " + std::string(platform::AttributionEnvironmentName(environment_)),
      DEBUG_TAG);
}

void QuarloAdjust::RequestAdid() {
  // The answer can come late, so the wrapper is reached through a Ref and the answer is dropped if
  // that gives null.
  eng::Ref<QuarloAdjust> self(this);
  LocalServices(world()).attribution().GetAdid(kAdidTimeoutMs, [self](const std::string& adid) {
    QuarloAdjust* live = self.Get();
    if (!live) return;
    if (adid.empty()) {
      // An empty id means no answer yet, so it asks again. This has no count of tries, unlike the
      // campaign request.
      live->RequestAdid();
      return;
    }
    live->adjustId_ = adid;
    Debugger::LogInfo(live->world(), "Adjust AdId: " + adid, DEBUG_TAG);
  });
}

void QuarloAdjust::RequestAttribution() {
  // The count starts at 20 and drops by one with each answer that has no campaign. The twentieth
  // such answer brings it to 0 and no retry is started, so there are at most 19 waits of 5
  // seconds, 95 seconds in all.
  if (_getAtributionRetryCount <= 0) return;
  eng::Ref<QuarloAdjust> self(this);
  LocalServices(world()).attribution().GetAttribution(
      [self](const std::optional<platform::AttributionInfo>& info) {
        QuarloAdjust* live = self.Get();
        if (!live) return;
        if (info && !info->campaign.empty()) {
          live->SetCampaign(info->campaign);
          return;
        }
        --live->_getAtributionRetryCount;
        if (live->_getAtributionRetryCount > 0) live->StartRoutine(live->RequestAttributionLater());
      });
}

eng::Routine QuarloAdjust::RequestAttributionLater() {
  co_await eng::Seconds{kAttributionRetrySeconds};
  RequestAttribution();
}

void QuarloAdjust::SetCampaign(const std::string& campaign) {
  if (campaign.empty()) return;
  campaignName_ = campaign;
  Debugger::LogInfo(world(), "Adjust Campaign: " + campaign, DEBUG_TAG);
}

void QuarloAdjust::AddResult(const platform::AttributionEventResult& result, bool success) {
  // The event's token stays out of the log.
  eng::Log::Info(std::string(success ? "Adjust Success Event: " : "Adjust Failed Event: ") +
                 result.timestamp);
  // Appending keeps the list oldest first, the order CallbackEventList promises and the console
  // page relies on when it walks backwards.
  _eventWithStatusList.push_back(
      {result.eventToken, result.timestamp, success, result.message, result.jsonResponse});
}

void QuarloAdjust::TrackEvent(std::string_view adjustToken) {
  LocalServices(world()).attribution().TrackEvent({std::string(adjustToken), {}, {}});
}

void QuarloAdjust::TrackAdRevenue(const platform::AdRevenueRecord& adRevenue) {
  LocalServices(world()).attribution().TrackAdRevenue(adRevenue);
}

std::optional<std::string> QuarloAdjust::GetCampaign() const {
  if (kInEditor) return editorCampaign;
  if (campaignName_.empty()) return std::nullopt;
  return campaignName_;
}

std::optional<std::string> QuarloAdjust::GetAdid() const {
  if (kInEditor) return editorAdId;
  if (adjustId_.empty()) return std::nullopt;
  return adjustId_;
}

ECampaignType QuarloAdjust::GetCampaignType() const {
  const std::optional<std::string> campaign = GetCampaign();
  if (!campaign || IsBlank(*campaign)) return ECampaignType::Organic;
  // The lists hold lower case parts, so the name is lowered before the search. The order of the
  // tests decides when several match: "GG_IAP_US" is Iap, not Google. An excluded part only rules
  // out Google and the later tests still run: "gg_br_01" ends as Ads.
  const std::string name = Lower(*campaign);
  if (ContainsAny(name, _blendedCampaigns)) return ECampaignType::Blended;
  if (ContainsAny(name, _iapCampaigns)) return ECampaignType::Iap;
  if (ContainsAny(name, _googleCampaigns) && !ContainsAny(name, _googleCampaignsExclude)) {
    return ECampaignType::Google;
  }
  if (ContainsAny(name, _tapjoyCampaigns)) return ECampaignType::Tapjoy;
  if (name.find(_orangicCampaign) != std::string::npos) return ECampaignType::Organic;
  return ECampaignType::Ads;
}

}  // namespace quarlo::adjust
