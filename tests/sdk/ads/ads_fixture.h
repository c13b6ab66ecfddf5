#pragma once
// A world with the local services following a scenario, the analytics service registered as a
// recorder, and readers of the services' journal and the loaders' status lines.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/core/runner/local_services.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/world_fixture.h"

namespace quarlo::advertisement::max::test {

class AdsFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    ServiceLocator::ResetStatics(world());
    SetFrameDelta(0.05f);
  }

  platform::ServiceHub& hub() { return platform::ServiceHub::Of(world()); }
  platform::MediationBackend& mediation() { return hub().mediation(); }
  // Set before anything uses the services.
  void UseScenario(const nlohmann::json& doc) {
    hub().SetScenario(platform::ParseServiceScenario(doc, "test scenario"));
  }

  // The mediation service reports itself initialised, as it has before the loaders exist.
  void InitialiseMediation() {
    LocalServices(world()).mediation().InitializeSdk();
    ASSERT_TRUE(RunUntil([this] { return mediation().initialized(); }));
  }

  // The journal's lines of service and call, oldest first.
  std::vector<nlohmann::json> Calls(std::string_view service, std::string_view call) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : hub().journal().lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["service"] == service && j["call"] == call) out.push_back(j);
    }
    return out;
  }

  // The loaders' status lines written so far, without their "NeftaPluginMAX " prefix.
  std::vector<std::string> StatusLines() {
    std::vector<std::string> out;
    constexpr std::string_view kPrefix = "NeftaPluginMAX ";
    for (const eng::LogLine& line : log().Lines()) {
      if (line.level == eng::LogLevel::Info && line.text.starts_with(kPrefix)) {
        out.push_back(line.text.substr(kPrefix.size()));
      }
    }
    return out;
  }
};

}  // namespace quarlo::advertisement::max::test
