/*
 * Probes a configured address at intervals and, when it is not reached, pauses the game and shows
 * the no-internet panel. Start launches the loop only for the probing bin and with valid settings.
 * Each round sends one request, polls for its answer frame by frame and passes the result to
 * OnProbed. TryAgain is the way back: it lifts the pause and loads scene 0.
 */
#include "game/liveops/panels/connectivity.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/scene/time_manager.h"
#include "game/liveops/connectivity_settings.h"
#include "game/liveops/remote_config_control.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::InternetChecker, "Game.InternetChecker", SF_BASES(eng::Component));
SF_OPERATIONS(game::InternetChecker, eng::Component,
              eng::op("TryAgain", &game::InternetChecker::TryAgain))

namespace game {

void InternetChecker::Start() {
  if (RemoteBin(world()) != kProbingBin) return;
  if (!settings) {
    eng::Log::Error("InternetChecker on \"" + gameObject().name() +
                    "\" has no settings; the connection is not checked");
    return;
  }
  const std::string problem = settings->Problem();
  if (!problem.empty()) {
    eng::Log::Error("InternetChecker on \"" + gameObject().name() + "\": " + problem +
                    "; the connection is not checked");
    return;
  }
  probe_ = std::make_unique<platform::HttpProbe>(quarlo::LocalServices(world()));
  probing_ = true;
  StartRoutine(Probe());
}

void InternetChecker::OnDestroy() {
  probing_ = false;
  probe_.reset();  // cancels a request that is out
}

eng::Routine InternetChecker::Probe() {
  const eng::Ref<InternetChecker> self(this);
  const std::function<void(bool)> onAnswer = [self](bool connected) {
    if (InternetChecker* checker = self.Get()) checker->OnProbed(connected);
  };
  while (true) {
    // The interval counts from the start of a probe, not from its answer. With 10 seconds set, an
    // answer after 3 leaves a wait of 7; one after 12 leaves -2, and the next probe starts at
    // once.
    const double next = eng::Time::realtimeSinceStartup(world()) + settings->intervalSeconds;
    co_await checkInternetConnection(onAnswer);
    const double left = next - eng::Time::realtimeSinceStartup(world());
    if (left > 0) co_await eng::RealSeconds{static_cast<float>(left)};
  }
}

eng::Routine InternetChecker::checkInternetConnection(std::function<void(bool)> action) {
  if (!probe_ || !settings) co_return;
  const platform::HttpProbeRequest request{settings->url, settings->timeoutSeconds,
                                           settings->allowPlainLoopbackHttp};
  // A request that does not start gives no verdict: the action is not called, so the game is not
  // paused for it.
  if (!probe_->Start(request)) co_return;
  // The worker's answer is taken here, on the main thread, at the first frame after it came.
  std::optional<platform::HttpProbeAnswer> answer = probe_->TakeAnswer();
  while (!answer) {
    co_await eng::NextFrame{};
    // OnDestroy may have dropped the probe while this routine was waiting for the frame, so the
    // pointer is tested again before use.
    if (!probe_) co_return;
    answer = probe_->TakeAnswer();
  }
  if (action) action(answer->reached);
}

void InternetChecker::OnProbed(bool connected) {
  // A good answer changes nothing: a panel and pause from an earlier failure stay until TryAgain.
  if (connected) return;
  if (TimeManager* time = TimeManager::instance(world())) time->pause = true;
  if (eng::GameObject* panel = noInternetPanel.Get()) panel->SetActive(true);
}

void InternetChecker::TryAgain() {
  if (TimeManager* time = TimeManager::instance(world())) time->pause = false;
  eng::SceneManager::LoadScene(world(), 0);
}

}  // namespace game
