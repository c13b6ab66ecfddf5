/*
 * Rejects unusable connectivity settings as they load. Problem reports the first fault it meets as
 * text, and OnLoaded turns that into a DataError.
 */
#include "game/liveops/connectivity_settings.h"

#include <cmath>

#include "engine/data/data_error.h"
#include "platform/services/http_probe.h"

SF_REGISTER(game::ConnectivitySettings, "Game.ConnectivitySettings", SF_BASES(eng::Asset));

namespace game {
namespace {

constexpr float kLongestInterval = 3600;

}  // namespace

std::string ConnectivitySettings::Problem() const {
  // NaN fails both comparisons, so it needs the isfinite test to be caught.
  if (!std::isfinite(intervalSeconds) || intervalSeconds <= 0 ||
      intervalSeconds > kLongestInterval) {
    return "field \"intervalSeconds\" must be more than 0 and at most 3600";
  }
  // The defaults, 4 and 5 seconds, pass. A time-out that is not finite skips this test and goes on
  // to HttpProbeRefusal with the address.
  if (std::isfinite(timeoutSeconds) && timeoutSeconds > intervalSeconds) {
    return "field \"timeoutSeconds\" may not be longer than \"intervalSeconds\"";
  }
  const platform::HttpProbeRequest request{url, timeoutSeconds, allowPlainLoopbackHttp};
  if (const std::optional<std::string> refusal = platform::HttpProbeRefusal(request)) {
    return "field \"url\" or \"timeoutSeconds\": " + *refusal;
  }
  return {};
}

void ConnectivitySettings::OnLoaded(const eng::LoadContext&) {
  const std::string problem = Problem();
  if (!problem.empty()) throw eng::DataError("connectivity settings " + name() + ": " + problem);
}

}  // namespace game
