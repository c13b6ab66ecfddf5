#include "game/ui/ads/interval_inter_ad.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/scene/time_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/remote_config_control.h"
#include "game/player/input/input_manager.h"
#include "game/ui/ads/constants.h"
#include "platform/services/mediation_backend.h"
#include "sdk/core/runner/local_services.h"

namespace game {
namespace {

int AutoInterInterval(const eng::World& world) {
  const RemoteConfigControl* remote = RemoteConfigControl::instance(world);
  return remote ? remote->autoInterInterval : RemoteConfigControl::kBuiltInAutoInterInterval;
}

void StopGame(const eng::World& world, bool stopped) {
  if (TimeManager* time = TimeManager::instance(world))
    time->expectedTimeScale = stopped ? 0.0f : 1.0f;
  if (InputManager* input = InputManager::instance(world)) input->disableInput = stopped;
}

}  // namespace

void IntervalInterAd::Update() {
  timer += eng::Time::deltaTime(world());
  const bool noAds = Constants::NoAds(world());
  if (!noAds && !pausing_ && timer > static_cast<float>(AutoInterInterval(world()))) {
    timer = 0;
    StartRoutine(IE_ShowInter());
  }
  if (noAds) world().Destroy(gameObject());
}

void IntervalInterAd::OnDisable() {
  // Hidden (a panel that hides the HUD opens during the break) or removed while the game is
  // stopped for it: its routine ends here, and nothing else would start the game again. The
  // break is given up; the next one comes after another interval of play.
  if (!pausing_) return;
  StopAllRoutines();
  Resume();
}

eng::Routine IntervalInterAd::IE_ShowInter() {
  pausing_ = true;
  StopGame(world(), true);
  if (eng::GameObject* panel = pausePanel.Get()) panel->SetActive(true);
  co_await eng::RealSeconds{kPanelSeconds};
  co_await eng::RealSeconds{kPanelSeconds};

  IAAController* ads = IAAController::Instance(world());
  if (!ads) {
    Resume();
    co_return;
  }
  const eng::Ref<IntervalInterAd> self(this);
  ads->ShowInterstitialAds(
      [self] {
        if (IntervalInterAd* timed = self.Get(); timed && timed->pausing_) timed->Resume();
      },
      kPlacement, false);

  // Wait for the continuation, but not for ever.
  platform::ServiceHub& services = quarlo::LocalServices(world());
  double deadline = services.now() + kCloseMargin;
  while (pausing_) {
    const platform::MediationBackend& mediation = services.mediation();
    if (const auto& shown = mediation.shownAd()) {
      // An ad the player closes (the window's) is up until he does: only after that can its
      // close go missing.
      const double end =
          mediation.closedByPlayer() ? services.now() : shown->startedAt + shown->length;
      deadline = std::max(deadline, end + kCloseMargin);
    }
    if (services.now() > deadline) {
      if (!warnedNoClose_) {
        warnedNoClose_ = true;
        eng::Log::Warning(
            "The automatic interstitial's close was never reported: the game goes on");
      }
      Resume();
      break;
    }
    co_await eng::NextFrame{};
  }
}

void IntervalInterAd::Resume() {
  pausing_ = false;
  StopGame(world(), false);
  if (eng::GameObject* panel = pausePanel.Get()) panel->SetActive(false);
  timer = 0;
}

}  // namespace game

SF_REGISTER(game::IntervalInterAd, "Game.IntervalInterAd", SF_BASES(eng::Component));
