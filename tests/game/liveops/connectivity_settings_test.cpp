// The connection check's settings: the shipped ones are usable, and an address the probe may not
// ask or a time-out longer than the interval is bad data named by its field.
#include "game/liveops/connectivity_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/data_set.h"
#include "engine/data/data_error.h"
#include "engine/data/load_context.h"

namespace game {
namespace {

TEST(ConnectivitySettingsTest, TheProblemNamesTheField) {
  struct Case {
    const char* url;
    float interval;
    float timeout;
    bool loopback;
    const char* problem;  // a part of it; empty when the settings are usable
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"https://connectivitycheck.gstatic.com/generate_204", 5, 4, false, ""},
      {"https://example.com/", 5, 5, false, ""},
      {"http://127.0.0.1:8080/", 1, 0.5f, true, ""},
      {"http://127.0.0.1:8080/", 1, 0.5f, false, "\"url\""},
      {"http://example.com/", 5, 4, true, "\"url\""},
      {"https://example.com/", 5, 6, false, "\"timeoutSeconds\" may not be longer"},
      {"https://example.com/", 0, 0, false, "\"intervalSeconds\""},
      {"https://example.com/", nan, 4, false, "\"intervalSeconds\""},
      {"https://example.com/", 4000, 4, false, "\"intervalSeconds\""},
      {"https://example.com/", 5, nan, false, "\"timeoutSeconds\""},
      {"https://example.com/", 5, -1, false, "\"timeoutSeconds\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " " + std::to_string(c.interval) + " " +
                 std::to_string(c.timeout));
    ConnectivitySettings settings;
    settings.url = c.url;
    settings.intervalSeconds = c.interval;
    settings.timeoutSeconds = c.timeout;
    settings.allowPlainLoopbackHttp = c.loopback;
    const std::string problem = settings.Problem();
    eng::DataSet data;
    const eng::LoadContext ctx(data, "assets/connectivity.json", "asset \"Connectivity\"");
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
      EXPECT_NO_THROW(settings.OnLoaded(ctx));
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_THROW(settings.OnLoaded(ctx), eng::DataError);
    }
  }
}

}  // namespace
}  // namespace game
