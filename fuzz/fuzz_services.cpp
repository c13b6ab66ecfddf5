// A services scenario (--services): parsed, and when it parses, followed by a short session of
// the local ad mediation and insight services: start, loads of each format, shows, the banner,
// insights, with the clock running on until every answer has come.
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/services/insights_backend.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::ServiceScenario scenario;
  try {
    scenario = platform::ParseServiceScenario(nlohmann::json::parse(text), "fuzz.json");
  } catch (const std::exception&) {
    return 0;  // refused with a message: that is the reader working
  }
  scenario.workerThread = false;  // one thread, so a run repeats
  eng::World world;
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  hub.SetScenario(std::move(scenario));
  platform::MediationBackend& ads = hub.mediation();
  using F = platform::MediationFormat;
  ads.InitializeSdk();
  hub.Advance(4000);
  for (const F format : {F::Interstitial, F::Rewarded}) {
    ads.SetAdExtraParameter(format, "unit", "jC7Fp", "0.001");
    ads.Load(format, "unit");
    ads.Load(format, "other");
  }
  ads.CreateBanner("banner", "BottomCenter");
  ads.ShowBanner("banner");
  hub.insights().GetInsights(
      platform::kInsightInterstitial | platform::kInsightRewarded, std::nullopt,
      [](const platform::Insights&) {}, 5);
  double now = 4000;
  for (int round = 0; round < 6; ++round) {
    now += 4000;
    hub.Advance(now);
    ads.Show(F::Interstitial, "unit");
    ads.Show(F::Rewarded, "other");
    ads.CloseShownAd();
  }
  ads.DestroyBanner("banner");
  hub.Advance(now + 8000);
  return 0;
}
