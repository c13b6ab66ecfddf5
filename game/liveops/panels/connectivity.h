#pragma once
// The connection check of the game scene. When remote configuration asks for it ("bin" = 1 as
// the component starts) it asks a web page every few seconds (ConnectivitySettings) and, the
// first time the page cannot be reached, pauses the game behind the no-connection panel, whose
// retry button restarts the game from the loading scene. With any other "bin" no request is ever
// sent.
//
// One probe is out at a time: its request runs on a worker and its answer is taken here, on the
// main thread, at the first frame after it came. The next probe starts an interval after the last
// one started, or when its answer comes if that is later. A page that answers again while the
// panel shows leaves the panel and the pause as they are, until the player retries.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "platform/services/http_probe.h"

namespace game {

class ConnectivitySettings;

class InternetChecker : public eng::Component {
  SF_TYPE(InternetChecker)

  static constexpr int kProbingBin = 1;

  eng::Ref<eng::GameObject> noInternetPanel;
  ConnectivitySettings* settings = nullptr;

  template <class V>
  void Fields(V& v) {
    v("noInternetPanel", noInternetPanel);
    v("settings", settings);
  }

  void Start() override;
  void OnDestroy() override;

  // The panel's retry button.
  void TryAgain();
  // One probe; action gets true when the page answered.
  eng::Routine checkInternetConnection(std::function<void(bool)> action);

  bool probing() const { return probing_; }

 private:
  eng::Routine Probe();
  void OnProbed(bool connected);

  std::unique_ptr<platform::HttpProbe> probe_;
  bool probing_ = false;
};

}  // namespace game
