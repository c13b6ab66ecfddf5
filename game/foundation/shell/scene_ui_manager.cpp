#include "game/foundation/shell/scene_ui_manager.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/scene/mission_schedule.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/login_check.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/tracker_manager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& widget, bool on) {
  if (eng::GameObject* o = widget.Get()) o->SetActive(on);
}

}  // namespace

void SceneUIManager::OnEnable() {
  Show(inGameUI, true);
  showRatePending_ = false;
  SceneReferences* refs = SceneReferences::instance();
  IMissionSchedule* scheduler = refs ? refs->missionManager.Get() : nullptr;
  if (!scheduler) return;
  listening_ = refs->missionManager.component();
  missionToken_ = scheduler->MissionCompleteEvent().Add(
      [this](const MissionResult& result) { OnMissionComplete(result); });
}

void SceneUIManager::OnDisable() {
  if (auto* scheduler = dynamic_cast<IMissionSchedule*>(listening_.Get()))
    scheduler->MissionCompleteEvent().Remove(missionToken_);
  listening_.Reset();
  missionToken_ = 0;
}

void SceneUIManager::OnMissionComplete(const MissionResult& result) {
  Show(menuUI, false);
  IMissionFinishPanel* panel = missionFinishPanel.Get();
  if (panel) panel->SetMissionResult(result);
  showRatePending_ = panel && panel->ResultAsksForRating() && !PlayerHasRated();
  OpenComplete(result);
}

void SceneUIManager::OpenComplete(const MissionResult& result) {
  StopPlay(true, true);
  IMissionFinishPanel* panel = missionFinishPanel.Get();
  if (!panel) {
    eng::Log::Error("SceneUIManager on \"" + gameObject().name() +
                    "\" has no missionFinishPanel; the mission result cannot be shown");
    return;
  }
  panel->SetMissionResult(result);
  if (eng::GameObject* object = ResultPanelObject()) object->SetActive(true);
}

void SceneUIManager::CloseComplete() {
  if (!showRatePending_) {
    eng::Ref<SceneUIManager> self(this);
    Interstitial(kCompletePlacement, [self] {
      SceneUIManager* shell = self.Get();
      if (!shell) return;
      shell->ResumePlay();
      if (eng::GameObject* object = shell->ResultPanelObject()) object->SetActive(false);
      if (auto* login = shell->gameObject().GetComponent<ISevenDayLoginCheck>())
        login->CheckLogin7Day();
    });
    return;
  }
  ResumePlay();
  if (eng::GameObject* object = ResultPanelObject()) object->SetActive(false);
  if (PlayerHasRated()) return;
  showRatePending_ = false;
  StartRoutine(RatePromptAfterDelay());
}

void SceneUIManager::OpenRateUs() {
  showRatePending_ = false;
  if (eng::VirtualJoystick* stick = joystick.Get()) stick->ForcePointerUp();
  Show(rateUsUI, true);
}

void SceneUIManager::CloseRateUs() {
  if (TimeManager* time = TimeManager::instance()) time->pause = false;
  if (IMoveInput* input = IMoveInput::Current()) input->LockInput(false);
  Show(rateUsUI, false);
}

void SceneUIManager::OpenMenu() {
  StopPlay(true, true);
  TrackerManager::SendHeroMenuStart();
  Show(menuUI, true);
}

void SceneUIManager::CloseMenu() {
  TrackerManager::SendHeroMenuEnd();
  if (showRatePending_ && !PlayerHasRated()) {
    ResumePlay();
    Show(menuUI, false);
    StartRoutine(RatePromptAfterDelay());
    return;
  }
  eng::Ref<SceneUIManager> self(this);
  Interstitial(kCloseMenuPlacement, [self] {
    SceneUIManager* shell = self.Get();
    if (!shell) return;
    shell->ResumePlay();
    Show(shell->menuUI, false);
  });
}

eng::Routine SceneUIManager::RatePromptAfterDelay() {
  co_await eng::Seconds{kRatePromptDelay};
  OpenRateUs();
}

void SceneUIManager::OpenSettings() {
  StopPlay(true, false);
  Show(settingUI, true);
}

void SceneUIManager::CloseSettings() {
  eng::Ref<SceneUIManager> self(this);
  Interstitial(kCloseSettingsPlacement, [self] {
    SceneUIManager* shell = self.Get();
    if (!shell) return;
    Show(shell->settingUI, false);
    // Nothing else would lift the pause of a panel opened from play.
    const eng::GameObject* menu = shell->menuUI.Get();
    if (!menu || !menu->activeInHierarchy()) shell->ResumePlay();
  });
}

void SceneUIManager::OpenConsoleTerminal(bool instant) {
  if (!DeveloperRun::On(world())) return;
  if (!instant) {
    if (consolePressed_ < kConsoleCalls) ++consolePressed_;
    if (consolePressed_ < kConsoleCalls) return;
  }
  Show(consoleTerminal, true);
}

void SceneUIManager::StopPlay(bool lockInput, bool hideHud) {
  if (TimeManager* time = TimeManager::instance()) time->pause = true;
  if (eng::VirtualJoystick* stick = joystick.Get()) stick->ForcePointerUp();
  if (lockInput)
    if (IMoveInput* input = IMoveInput::Current()) input->LockInput(true);
  if (hideHud) Show(inGameUI, false);
}

void SceneUIManager::ResumePlay() {
  if (TimeManager* time = TimeManager::instance()) time->pause = false;
  if (IMoveInput* input = IMoveInput::Current()) input->LockInput(false);
  Show(inGameUI, true);
}

void SceneUIManager::Interstitial(const char* placement, std::function<void()> then) {
  // Closing never waits on ads: with no controller play resumes at once.
  if (IAAController* ads = IAAController::Instance()) {
    ads->ShowInterstitialAds(std::move(then), placement, false);
  } else {
    then();
  }
}

bool SceneUIManager::PlayerHasRated() { return eng::Prefs::GetInt(kShowedRateKey, 0) != 0; }

eng::GameObject* SceneUIManager::ResultPanelObject() const {
  eng::Component* panel = missionFinishPanel.component();
  return panel ? &panel->gameObject() : nullptr;
}

ICarZipPrompt* SceneUIManager::CarZipPrompt() {
  if (IStopCarHud* hud = stopRacingMissionUI.Get()) return hud;
  return this;
}

void SceneUIManager::EnableShipping(bool on) {
  if (eng::Component* hud = shippingMissionUI.component()) hud->gameObject().SetActive(on);
}

void SceneUIManager::SetShippingComplete(int count) {
  if (IShippingHud* hud = shippingMissionUI.Get()) hud->SetComplete(count);
}

void SceneUIManager::SetUIVisibility(float alpha) {
  eng::GameObject* hud = inGameUI.Get();
  eng::CanvasGroup* group = hud ? hud->GetComponent<eng::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(alpha);
}

void SceneUIManager::ShowZip() {
  Show(zipMission, true);
  Show(zipGame, false);
}

void SceneUIManager::HideZip() {
  Show(zipMission, false);
  Show(zipGame, true);
}

std::string SceneUIManager::ClockText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SceneUIManager::UpdateTimer(std::string_view seconds) {
  int whole = 0;
  const char* end = seconds.data() + seconds.size();
  const auto [stop, error] = std::from_chars(seconds.data(), end, whole);
  const bool shown = !seconds.empty() && error == std::errc{} && stop == end;
  Show(clockBar, shown);
  if (!shown) return;
  if (eng::Text* text = clockText.Get()) text->SetText(ClockText(whole));
}

void SceneUIManager::ShowBlackPanel(float seconds) { StartRoutine(BlackPanelFade(seconds)); }

namespace {

// The tween belongs to the group, so it never outlives it.
void FadeGroup(eng::CanvasGroup& group, float alpha, float seconds) {
  eng::CanvasGroup* target = &group;
  eng::Tween::To<float>(
      group, [target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); },
      alpha, seconds);
}

}  // namespace

eng::Routine SceneUIManager::BlackPanelFade(float seconds) {
  constexpr float kFade = 0.2f;
  eng::CanvasGroup* panel = blackPanel.Get();
  if (!panel) co_return;
  panel->SetAlpha(0);
  FadeGroup(*panel, 1, kFade);
  co_await eng::Seconds{seconds};
  if (eng::CanvasGroup* still = blackPanel.Get()) FadeGroup(*still, 0, kFade);
}

}  // namespace game
