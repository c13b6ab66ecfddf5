/*
 * Drives the panels that interrupt play and decides what follows when they close. Openings go
 * through StopPlay and closings through ResumePlay, often inside an ad's continuation, so a panel
 * can stay up until the ad has answered. The scheduler's mission end and the hero's death arrive
 * as events, subscribed in OnEnable and dropped in OnDisable. Two pieces of state carry over
 * between calls: showRatePending_ makes a close skip its interstitial for the rating prompt, and
 * currentMission_ tells MoveStoryOn which mission the prize or failure panel was about.
 */
#include "game/foundation/shell/scene_ui_manager.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/components/player_spawn_notices.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/scene/mission_schedule.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/login_check.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/foundation/shell/player_death.h"
#include "game/foundation/shell/rate_review.h"
#include "game/foundation/shell/shell_missions.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/tracker_manager.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene may leave out widgets it does not use.
void Show(const eng::Ref<eng::GameObject>& widget, bool on) {
  if (eng::GameObject* o = widget.Get()) o->SetActive(on);
}

}  // namespace

void SceneUIManager::OnEnable() {
  Show(inGameUI, true);
  showRatePending_ = false;
  RecordVersion();
  StartRoutine(RateCheckAtStart());
  // Comes before the scheduler check, whose early return would otherwise leave a scene without
  // missions with no death panel.
  FollowSpawner();
  SceneReferences* refs = SceneReferences::instance(world());
  IMissionSchedule* scheduler = refs ? refs->missionManager.Get() : nullptr;
  if (!scheduler) return;
  // Kept so that OnDisable removes the handler from the very scheduler it was added to, whatever
  // the scene references hold by then.
  listening_ = refs->missionManager;
  missionToken_ = scheduler->MissionCompleteEvent().Add(
      [this](const MissionResult& result) { OnMissionComplete(result); });
}

// The handlers capture a bare this, so each one has to be removed here. Clearing the references
// and tokens lets a later OnEnable subscribe afresh.
void SceneUIManager::OnDisable() {
  FollowPlayer(nullptr);
  UnfollowSpawner();
  if (IMissionSchedule* scheduler = listening_.Get())
    scheduler->MissionCompleteEvent().Remove(missionToken_);
  listening_.Reset();
  missionToken_ = 0;
}

void SceneUIManager::RecordVersion() {
  // The version text is itself the key, so each version that has run leaves its own mark.
  eng::Prefs::SetInt(world(), std::string(eng::Application::version()), 1);
}

// Asks from the third session of any day on, or in the first session of a day once days is above
// 3. With days 4 and session 1 it asks; with days 3 and session 1, or days 4 and session 2, it
// does not.
eng::Routine SceneUIManager::RateCheckAtStart() {
  co_await eng::Seconds{kRateCheckDelay};
  const DaysAndSessionsCounter* counter = DaysAndSessionsCounter::instance(world());
  if (!counter || PlayerHasRated()) co_return;
  const bool thirdSessionToday = counter->todaySession >= 3;
  const bool firstSessionOfALaterDay = counter->days > 3 && counter->todaySession == 1;
  if (!thirdSessionToday && !firstSessionOfALaterDay) co_return;
  showRatePending_ = false;
  OpenRateUs();
}

void SceneUIManager::FollowSpawner() {
  SceneReferences* refs = SceneReferences::instance(world());
  auto* notices = refs ? SceneReferences::As<IPlayerSpawnNotices>(refs->playerSpawner) : nullptr;
  if (!notices) return;
  spawner_ = eng::InterfaceRef<IPlayerSpawnNotices>::OfInterface(notices);
  // The notice carries no hero, so the handler looks up the spawner again and asks it for the live
  // one. A hero that does not implement IPlayerDeath is left unfollowed.
  spawnedToken_ = notices->AddPlayerSpawned([this] {
    SceneReferences* now = SceneReferences::instance(world());
    IPlayerSource* source = now ? now->playerSpawner.Get() : nullptr;
    if (auto* player = source ? dynamic_cast<IPlayerDeath*>(source->LivePlayer()) : nullptr)
      PlayerSpawned(*player);
  });
  // A hero spawned before the shell was enabled is followed too.
  IPlayerSource* source = refs->playerSpawner.Get();
  if (auto* player = source ? dynamic_cast<IPlayerDeath*>(source->LivePlayer()) : nullptr)
    PlayerSpawned(*player);
}

void SceneUIManager::UnfollowSpawner() {
  if (IPlayerSpawnNotices* notices = spawner_.Get()) notices->RemovePlayerSpawned(spawnedToken_);
  spawner_.Reset();
  spawnedToken_ = 0;
}

void SceneUIManager::PlayerSpawned(IPlayerDeath& player) { FollowPlayer(&player); }

// Drops the old subscription before adding the new one, so at most one hero's death opens the
// panel, and following the same hero twice does not open it twice. Null only unfollows.
void SceneUIManager::FollowPlayer(IPlayerDeath* player) {
  if (IPlayerDeath* followed = deadPlayer_.Get()) followed->PlayerDeadEvent().Remove(deadToken_);
  deadPlayer_.Reset();
  deadToken_ = 0;
  if (!player) return;
  deadPlayer_ = eng::InterfaceRef<IPlayerDeath>::OfInterface(player);
  deadToken_ = player->PlayerDeadEvent().Add([this] { OpenDead(); });
}

void SceneUIManager::OnMissionComplete(const MissionResult& result) {
  Show(menuUI, false);
  IMissionFinishPanel* panel = missionFinishPanel.Get();
  // The panel needs the result before the next line, because ResultAsksForRating takes no argument
  // and answers from what the panel holds.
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

// Called once per panel. After a win the first call finds completeUI inactive and swaps the
// panels; the second finds it active and closes it. A lost mission, or a scene without completeUI,
// closes the result panel on the first call.
void SceneUIManager::CloseComplete() {
  eng::GameObject* completion = completeUI.Get();
  const bool completionOpen = completion && completion->activeSelf();
  const IMissionFinishPanel* result = missionFinishPanel.Get();
  if (!completionOpen && completion && result && result->ResultWasWon()) {
    // A won mission goes on to the completion panel with play still stopped; its own close
    // hands play back.
    if (eng::GameObject* object = ResultPanelObject()) object->SetActive(false);
    completion->SetActive(true);
    return;
  }
  CloseResultLike(completionOpen ? completion : ResultPanelObject(), {}, true);
}

void SceneUIManager::CloseResultLike(eng::GameObject* panel, std::function<void()> afterResume,
                                     bool loginCheck) {
  // The ad may answer after the panel or the shell is gone, so the continuation holds references
  // and checks them again. If the shell is gone, afterResume does not run either.
  const eng::Ref<eng::GameObject> closing(panel);
  if (!showRatePending_) {
    const eng::Ref<SceneUIManager> self(this);
    ShowInterstitial(world(), kCompletePlacement, [self, closing, afterResume, loginCheck] {
      SceneUIManager* shell = self.Get();
      if (!shell) return;
      shell->ResumePlay();
      if (eng::GameObject* object = closing.Get()) object->SetActive(false);
      if (loginCheck)
        if (auto* login = shell->gameObject().GetComponent<ISevenDayLoginCheck>())
          login->CheckLogin7Day();
      if (afterResume) afterResume();
    });
    return;
  }
  ResumePlay();
  if (eng::GameObject* object = closing.Get()) object->SetActive(false);
  // SetShowRatePending sets the flag without looking at the saved rating, so it is checked here
  // before prompting. This branch runs no login check.
  if (!PlayerHasRated()) {
    showRatePending_ = false;
    StartRoutine(RatePromptAfterDelay());
  }
  if (afterResume) afterResume();
}

void SceneUIManager::OpenRateUs() {
  // Cleared on opening, so the next panel to close does not prompt again.
  showRatePending_ = false;
  if (eng::VirtualJoystick* stick = joystick.Get()) stick->ForcePointerUp();
  Show(rateUsUI, true);
  if (eng::GameObject* dialog = rateUsUI.Get())
    if (auto* review = dialog->GetComponent<IRateReview>()) review->RateAndReview();
}

// Lifts the pause and the input lock whoever set them. The HUD is left alone because OpenRateUs
// does not hide it.
void SceneUIManager::CloseRateUs() {
  if (TimeManager* time = TimeManager::instance(world())) time->pause = false;
  if (IMoveInput* input = IMoveInput::Current(world())) input->LockInput(false);
  Show(rateUsUI, false);
}

void SceneUIManager::OpenMenu() {
  StopPlay(true, true);
  TrackerManager::SendHeroMenuStart(world());
  Show(menuUI, true);
}

void SceneUIManager::CloseMenu() {
  TrackerManager::SendHeroMenuEnd(world());
  if (showRatePending_ && !PlayerHasRated()) {
    // The prompt's delay counts game seconds, so play is resumed before the routine starts. The
    // pending flag stays set until OpenRateUs clears it.
    ResumePlay();
    Show(menuUI, false);
    StartRoutine(RatePromptAfterDelay());
    return;
  }
  eng::Ref<SceneUIManager> self(this);
  ShowInterstitial(world(), kCloseMenuPlacement, [self] {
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

void SceneUIManager::OpenDead() {
  // The death already holds the hero's input; the panel's answers release it.
  StopPlay(false, true);
  if (!deadUI) {
    eng::Log::Error("SceneUIManager on \"" + gameObject().name() +
                    "\" has no deadUI; the death panel cannot be shown");
  }
  Show(deadUI, true);
}

// The story index is not advanced here, so the spawn brings back the same story mission.
void SceneUIManager::CloseDead(bool respawnMission) {
  ResumePlay();
  Show(deadUI, false);
  if (!respawnMission) return;
  if (IShellMissions* scheduler = Scheduler()) scheduler->SpawnMission(kNextMissionDelay);
}

void SceneUIManager::OpenSkinUnlock(IShellMission* mission) {
  StopPlay(true, true);
  // Held until the close, when the completion roll needs to know which mission ended.
  skinUnlockMission_ = eng::InterfaceRef<IShellMission>::OfInterface(mission);
  Show(skinUnlockPanel, true);
}

void SceneUIManager::CloseSkinUnlock() {
  Show(skinUnlockPanel, false);
  // Play is still stopped at this point; ShowComplete either opens the prize panel or resumes
  // play. The mission is reset only afterwards because the call reads it.
  ShowComplete(skinUnlockMission_.Get());
  skinUnlockMission_.Reset();
}

void SceneUIManager::ShowComplete(IShellMission* mission) {
  Show(menuUI, false);
  // Range leaves out its upper bound, hence the + 1. Rolls 0 to 49 offer the prize, 50 of the 101
  // possible values.
  const int draw = world().random().Range(0, kPrizeDrawTop + 1);
  IShellMissions* scheduler = Scheduler();
  const bool main = mission && mission->IsMainMission();
  // A side mission, or a scene without a scheduler, is reported as level -1.
  const int level = main && scheduler ? scheduler->MainLevelNumber() : -1;
  const std::string category = mission ? mission->CategoryText() : std::string();
  // While the story index is 0 no prize is offered, whatever the roll and even for a side mission.
  const bool afterFirstMission = scheduler && scheduler->MainMissionIndex() != 0;
  if (draw <= kPrizeDrawLimit && afterFirstMission) {
    TrackerManager::SendLevelStatusEnd(true, level, category, mission, 2);
    // Set only on the prize branch, because ClosePrize reads it through MoveStoryOn.
    currentMission_ = eng::InterfaceRef<IShellMission>::OfInterface(mission);
    OpenPrize();
    return;
  }
  TrackerManager::SendLevelStatusEnd(true, level, category, mission, 1);
  // Nothing follows on screen, so play comes back rather than staying stopped behind no panel.
  ResumePlay();
}

void SceneUIManager::OpenPrize() {
  StopPlay(true, true);
  Show(prizeUI, true);
}

void SceneUIManager::ClosePrize() {
  const eng::Ref<SceneUIManager> self(this);
  // The story moves on as afterResume, so the next mission is requested only once play is back and
  // the panel is hidden.
  CloseResultLike(
      prizeUI.Get(),
      [self] {
        if (SceneUIManager* shell = self.Get()) shell->MoveStoryOn(true);
      },
      false);
}

void SceneUIManager::OpenFailed(IShellMission* mission) {
  StopPlay(true, true);
  failedOpened_ = true;
  currentMission_ = eng::InterfaceRef<IShellMission>::OfInterface(mission);
  Show(failedUI, true);
}

void SceneUIManager::CloseFailed(bool restart) {
  // The first answer clears the flag, so a second tap while the ad is running does nothing.
  if (!failedOpened_) return;
  failedOpened_ = false;
  const eng::Ref<SceneUIManager> self(this);
  // Shared by both answers: false spawns the same story mission again, true advances to the next
  // one first.
  const auto close = [self](bool advance) {
    SceneUIManager* shell = self.Get();
    if (!shell) return;
    shell->ResumePlay();
    Show(shell->failedUI, false);
    shell->MoveStoryOn(advance);
  };
  if (restart) {
    ShowRewardedVideo(
        world(), kRetryPlacement, [close] { close(false); },
        [self] {
          // No reward came: the panel is still up, so it must take an answer again.
          if (SceneUIManager* shell = self.Get()) shell->failedOpened_ = true;
        });
    return;
  }
  // Declining the retry drops any rating prompt that was due.
  showRatePending_ = false;
  ShowInterstitial(world(), kFailPlacement, [close] { close(true); });
}

// Takes the mission and clears it, so a repeated call does nothing. A null mission or a side
// mission ends here without a spawn. The advance has to come before the spawn, which would
// otherwise start the mission just played.
void SceneUIManager::MoveStoryOn(bool advance) {
  IShellMission* mission = currentMission();
  currentMission_.Reset();
  if (!mission || !mission->IsMainMission()) return;
  IShellMissions* scheduler = Scheduler();
  if (!scheduler) return;
  if (advance) scheduler->AdvanceMainMission();
  scheduler->SpawnMission(kNextMissionDelay);
}

IShellMission* SceneUIManager::currentMission() const { return currentMission_.Get(); }

// The scene holds the manager as an IMissionSchedule, so the story side is reached by a cast.
// Callers must expect null when there are no scene references.
IShellMissions* SceneUIManager::Scheduler() const {
  SceneReferences* refs = SceneReferences::instance(world());
  return refs ? SceneReferences::As<IShellMissions>(refs->missionManager) : nullptr;
}

void SceneUIManager::SetControllButtonState(bool on) { Show(controllButtons, on); }

void SceneUIManager::DipScreenToBlack() { Show(blackScreenUI, true); }

// Lifts only the input lock; the pause and the HUD stay as they are.
void SceneUIManager::ReturnControl() {
  if (IMoveInput* input = IMoveInput::Current(world())) input->LockInput(false);
}

void SceneUIManager::UpdateCanvas() { updateCanvas.Raise(); }

void SceneUIManager::OpenSettings() {
  // The HUD stays visible behind the settings panel.
  StopPlay(true, false);
  Show(settingUI, true);
}

void SceneUIManager::CloseSettings() {
  eng::Ref<SceneUIManager> self(this);
  ShowInterstitial(world(), kCloseSettingsPlacement, [self] {
    SceneUIManager* shell = self.Get();
    if (!shell) return;
    Show(shell->settingUI, false);
    // Nothing else would lift the pause of a panel opened from play.
    const eng::GameObject* menu = shell->menuUI.Get();
    // Tested in the hierarchy, so a menu under an inactive parent counts as closed and play
    // resumes.
    if (!menu || !menu->activeInHierarchy()) shell->ResumePlay();
  });
}

void SceneUIManager::OpenConsoleTerminal(bool instant) {
  if (!DeveloperRun::On(world())) return;
  if (!instant) {
    // The count stops at kConsoleCalls and is not reset, so calls one to four do nothing and each
    // later one shows the console. An instant call leaves the count alone.
    if (consolePressed_ < kConsoleCalls) ++consolePressed_;
    if (consolePressed_ < kConsoleCalls) return;
  }
  Show(consoleTerminal, true);
}

// The pause and the lock are plain on/off states, not counts: however many panels stopped play,
// one ResumePlay releases it. Letting go of the joystick ends a drag that was still held when the
// panel came up.
void SceneUIManager::StopPlay(bool lockInput, bool hideHud) {
  if (TimeManager* time = TimeManager::instance(world())) time->pause = true;
  if (eng::VirtualJoystick* stick = joystick.Get()) stick->ForcePointerUp();
  if (lockInput)
    if (IMoveInput* input = IMoveInput::Current(world())) input->LockInput(true);
  if (hideHud) Show(inGameUI, false);
}

// Restores all three states even if StopPlay was told to leave some alone, which is how closing
// the death panel frees the input that the death had locked.
void SceneUIManager::ResumePlay() {
  if (TimeManager* time = TimeManager::instance(world())) time->pause = false;
  if (IMoveInput* input = IMoveInput::Current(world())) input->LockInput(false);
  Show(inGameUI, true);
}

bool SceneUIManager::PlayerHasRated() const {
  return eng::Prefs::GetInt(world(), kShowedRateKey, 0) != 0;
}

eng::GameObject* SceneUIManager::ResultPanelObject() const {
  eng::Component* panel = missionFinishPanel.component();
  return panel ? &panel->gameObject() : nullptr;
}

// IStopCarHud is itself an ICarZipPrompt, so the caller need not know which of the two it got.
ICarZipPrompt* SceneUIManager::CarZipPrompt() {
  if (IStopCarHud* hud = stopRacingMissionUI.Get()) return hud;
  return this;
}

void SceneUIManager::EnableShipping(bool on) {
  // Goes through the component because it is the game object that is switched, not the interface.
  if (eng::Component* hud = shippingMissionUI.component()) hud->gameObject().SetActive(on);
}

void SceneUIManager::SetShippingComplete(int count) {
  if (IShippingHud* hud = shippingMissionUI.Get()) hud->SetComplete(count);
}

void SceneUIManager::OpenBombDefuseUI() {
  if (eng::Component* widget = defuseBombUI.component()) widget->gameObject().SetActive(true);
}

// Needs a CanvasGroup on the HUD object and does nothing without one. It leaves the active state
// alone, so it does not interfere with StopPlay and ResumePlay.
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
  // There is no hours field: 3661 seconds shows as 61:01. Even the largest int fits the buffer
  // easily.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SceneUIManager::UpdateTimer(std::string_view seconds) {
  int whole = 0;
  const char* end = seconds.data() + seconds.size();
  // from_chars takes a range, as a string_view need not end in a null, and does not skip spaces.
  // "12a" stops early, " 12" does not parse and a number too large for int gives an error, so all
  // three hide the bar; "-5" parses and shows 00:00.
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
  // The getter gives the tween its starting value, so a fade runs from the alpha the group has.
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
  // The fade in is not awaited, so this wait covers it too. For 1 second the panel is black from
  // 0.2, starts fading at 1 and is clear at 1.2.
  co_await eng::Seconds{seconds};
  // Fetched again because the panel may have been destroyed during the wait.
  if (eng::CanvasGroup* still = blackPanel.Get()) FadeGroup(*still, 0, kFade);
}

}  // namespace game
