#pragma once
// Where and how often the game checks that it reaches the internet ("ConnectivitySettings" in
// data/assets/liveops): the page asked, the seconds between probes and the request's time-out,
// which may not be longer than the interval, so that a probe always ends before the next is due.
// The page is asked over HTTPS; plain HTTP to 127.0.0.1 is for the tests' loopback servers only.
#include <string>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace game {

class ConnectivitySettings : public eng::Asset {
  SF_TYPE(ConnectivitySettings)

 public:
  static constexpr const char* kAssetName = "ConnectivitySettings";

  ConnectivitySettings() = default;

  template <class V>
  void Fields(V& v) {
    v("url", url);
    v("intervalSeconds", intervalSeconds);
    v("timeoutSeconds", timeoutSeconds);
    v("allowPlainLoopbackHttp", allowPlainLoopbackHttp);
  }

  // An address the probe may not ask, an interval or time-out out of range, or a time-out longer
  // than the interval is a DataError naming the asset and the field.
  void OnLoaded(const eng::LoadContext& ctx) override;
  // What is wrong with these settings, or empty when nothing is.
  std::string Problem() const;

  std::string url = "https://connectivitycheck.gstatic.com/generate_204";
  float intervalSeconds = 5;
  float timeoutSeconds = 4;
  bool allowPlainLoopbackHttp = false;
};

}  // namespace game
