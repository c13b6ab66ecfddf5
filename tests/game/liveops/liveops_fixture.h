#pragma once
// A world with a fresh preference store and service registry, the phone's services following a
// scenario, and their journal read back as JSON.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs.h"
#include "platform/services/service_hub.h"
#include "sdk/core/runner/local_services.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class LiveOpsFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    quarlo::ServiceLocator::ResetStatics(world());
  }

  platform::ServiceHub& hub() { return platform::ServiceHub::Of(world()); }
  // Copies a file of the game's data (a path below data/) into dir, at the same place.
  static void CopyShipped(const eng::test::TempDataDir& dir, const std::string& relative) {
    std::ifstream in(std::filesystem::path(SF_TEST_DATA_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    dir.Write(relative, text.str());
  }
  // Set before the components that use the services start.
  void UseScenario(const nlohmann::json& doc) {
    hub().SetScenario(platform::ParseServiceScenario(doc, "test scenario"));
  }

  // The journal's lines of service (and call, when given), oldest first.
  std::vector<nlohmann::json> Calls(std::string_view service, std::string_view call = "") {
    std::vector<nlohmann::json> out;
    for (const std::string& line : hub().journal().lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["service"] == service && (call.empty() || j["call"] == call)) out.push_back(j);
    }
    return out;
  }

  // Steps until every answer has come back and nothing more was asked, or about 20 s of
  // frames.
  void Settle() {
    for (int round = 0; round < 20; ++round) {
      Step(2);  // starts run, and the runner's queue hands answers over in the next frame
      if (hub().idle()) return;
      RunUntil([this] { return hub().idle(); }, 60);
    }
  }
};

}  // namespace game::test
