#pragma once
// The in-game UI shell, as far as the save data, the reward items and the hero reach it: the
// energy widget, the run-out panel, the cell pop-up, the skill preview panel and the car-zip
// prompt (zipMission shows while the runaway car may be zipped onto, in place of zipGame, the
// HUD's usual zip control); and what the missions use of it: the mission clock bar and the black
// panel that covers a fight's first moments.
//
// Every panel that interrupts play opens and closes through the shell: opening pauses the game,
// lets go of the joystick, locks the hero's input and hides the HUD (inGameUI); closing undoes
// that, most often after an interstitial at the panel's placement. The death panel opens when the
// hero's death clip ends; the prize and failure panels move the story on when they close.
//
// A rewarded video that ends without a reward leaves the failure panel open and answerable again.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/shell/bomb_hud.h"
#include "game/foundation/shell/boss_bars.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/mission_finish_view.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/foundation/shell/mystery_box_window.h"
#include "game/foundation/shell/tutorial_hints.h"

namespace game {

class AddCellEffect;
class IMissionSchedule;
class IShellMission;
class IShellMissions;
class IPlayerDeath;
class IPlayerSpawnNotices;

class SceneUIManager : public eng::Component, public ICarZipPromptSource, public ICarZipPrompt {
  SF_TYPE(SceneUIManager)

  static constexpr const char* kShowedRateKey = "ShowedRate";
  static constexpr const char* kCompletePlacement = "FA_CompleteMission";
  static constexpr const char* kFailPlacement = "FA_FailMission";
  static constexpr const char* kRetryPlacement = "RW_REVIVE";
  static constexpr const char* kCloseMenuPlacement = "FA_CloseMenu";
  static constexpr float kRatePromptDelay = 1;   // game seconds
  static constexpr float kRateCheckDelay = 1;    // game seconds after the shell is enabled
  static constexpr float kNextMissionDelay = 3;  // game seconds
  static constexpr int kPrizeDrawTop = 100;      // the completion roll is 0..100 inclusive
  static constexpr int kPrizeDrawLimit = 49;     // a roll at or below it offers the prize
  static constexpr const char* kCloseSettingsPlacement = "FA_CloseSetting";
  // Calls of the hidden console opener before the console shows.
  static constexpr int kConsoleCalls = 5;

  eng::Ref<eng::GameObject> inGameUI;  // the HUD
  eng::Ref<eng::GameObject> menuUI;
  eng::Ref<eng::GameObject> rateUsUI;
  eng::Ref<eng::GameObject> deadUI;
  eng::Ref<eng::GameObject> completeUI;
  eng::InterfaceRef<IMissionFinishPanel> missionFinishPanel;
  eng::Ref<eng::GameObject> prizeUI;
  eng::Ref<eng::GameObject> failedUI;
  eng::Ref<eng::GameObject> blackScreenUI;
  eng::Ref<eng::GameObject> controllButtons;
  eng::Ref<eng::VirtualJoystick> joystick;
  eng::Ref<eng::GameObject> energyUI;
  eng::Ref<eng::GameObject> energyRunoutPanel;
  eng::Ref<AddCellEffect> addCellEffect;
  eng::Ref<eng::GameObject> skillPreviewPanel;
  eng::Ref<eng::GameObject> zipMission;
  eng::Ref<eng::GameObject> zipGame;
  // The scene's TutorialManager, whose type lives in the HUD's library above this one.
  eng::InterfaceRef<ITutorialHints> tutorialManager;
  // The boss bar list (Game.BossMissionUI), whose class lives with the enemies.
  eng::InterfaceRef<IBossBars> bossMissionUI;
  eng::Ref<eng::GameObject> clockBar;
  eng::Ref<eng::Text> clockText;
  eng::Ref<eng::CanvasGroup> blackPanel;
  eng::Event<> updateCanvas;
  eng::Ref<eng::GameObject> settingUI;
  eng::Ref<eng::GameObject> consoleTerminal;  // the developer console
  // Shown when an achievement step becomes claimable; its own look decides when it goes.
  eng::Ref<eng::GameObject> achievementNoti;
  // The signal towers' shared activate button and their reward panel (a RadioComplete).
  eng::Ref<eng::Button> activateBtn;
  eng::Ref<eng::GameObject> radioComplete;
  // The hero menu's pieces: the screen overlay that its world-space views hide, the free skin
  // panel, and the mystery chest's open button and reward window (a MysteryBoxUI).
  eng::Ref<eng::GameObject> overlayUI;
  eng::Ref<eng::GameObject> skinUnlockPanel;
  eng::Ref<eng::Button> openMysteryBox;
  eng::InterfaceRef<IMysteryBoxWindow> mysteryBoxUI;
  // The mission HUD widgets.
  eng::InterfaceRef<IShippingHud> shippingMissionUI;
  eng::InterfaceRef<IStopCarHud> stopRacingMissionUI;
  eng::InterfaceRef<IDialogueBox> dialogueSystemUI;
  eng::InterfaceRef<IRoberyHud> roberyUI;
  eng::InterfaceRef<IEmergencyNotice> emergeciesUI;
  eng::InterfaceRef<IDefuseBombHud> defuseBombUI;
  eng::InterfaceRef<ICutsceneHud> cutsceneUI;
  eng::InterfaceRef<IFindCatHud> findCatMissionUI;

  template <class V>
  void Fields(V& v) {
    v("inGameUI", inGameUI);
    v("menuUI", menuUI);
    v("rateUsUI", rateUsUI);
    v("deadUI", deadUI);
    v("completeUI", completeUI);
    v("missionFinishPanel", missionFinishPanel);
    v("prizeUI", prizeUI);
    v("failedUI", failedUI);
    v("blackScreenUI", blackScreenUI);
    v("controllButtons", controllButtons);
    v("joystick", joystick);
    v("energyUI", energyUI);
    v("energyRunoutPanel", energyRunoutPanel);
    v("addCellEffect", addCellEffect);
    v("skillPreviewPanel", skillPreviewPanel);
    v("zipMission", zipMission);
    v("zipGame", zipGame);
    v("tutorialManager", tutorialManager);
    v("bossMissionUI", bossMissionUI);
    v("clockBar", clockBar);
    v("clockText", clockText);
    v("blackPanel", blackPanel);
    v("settingUI", settingUI);
    v("consoleTerminal", consoleTerminal);
    v("achievementNoti", achievementNoti);
    v("activateBtn", activateBtn);
    v("radioComplete", radioComplete);
    v("overlayUI", overlayUI);
    v("skinUnlockPanel", skinUnlockPanel);
    v("openMysteryBox", openMysteryBox);
    v("mysteryBoxUI", mysteryBoxUI);
    v("shippingMissionUI", shippingMissionUI);
    v("stopRacingMissionUI", stopRacingMissionUI);
    v("dialogueSystemUI", dialogueSystemUI);
    v("roberyUI", roberyUI);
    v("emergeciesUI", emergeciesUI);
    v("defuseBombUI", defuseBombUI);
    v("cutsceneUI", cutsceneUI);
    v("findCatMissionUI", findCatMissionUI);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The scheduler's rated mission end: the hero menu goes, a rating prompt is noted as due when
  // the result asks for one and the player has not rated, and the result panel opens.
  void OnMissionComplete(const MissionResult& result);
  void OpenComplete(const MissionResult& result);
  // The result panel's Next and Restart end here, and so does the completion panel's close. A won
  // mission's result panel goes on to the completion panel, play still stopped. Otherwise, with a
  // rating prompt due, the panel closes at once and the prompt follows a second later; without
  // one it closes after the interstitial, and the seven-day login check runs.
  void CloseComplete();
  // Shows the rate-us dialog and starts the store's review flow through it.
  void OpenRateUs();
  void CloseRateUs();
  // The hero menu: opening stops play; closing (at the end of the menu's own close sequence)
  // restores it after an interstitial, or at once when a rating prompt is due, which follows a
  // second later.
  void OpenMenu();
  void CloseMenu();

  // The hero's death clip ended: play stops (input stays as the death left it) for the death
  // panel. Closing resumes play; with respawnMission the story mission starts again 3 s later.
  void OpenDead();
  void CloseDead(bool respawnMission);

  // The skin unlock panel, opened for the mission that earned it; its close goes on to the
  // completion roll for that mission.
  void OpenSkinUnlock(IShellMission* mission);
  void CloseSkinUnlock();
  // The completion roll: the prize panel for about half of the ends after the first story
  // mission, nothing for the rest.
  void ShowComplete(IShellMission* mission);

  void OpenPrize();
  // As the result panel's close, at "FA_CompleteMission" and without the login check; then a
  // story mission moves the story on and spawns the next one 3 s later.
  void ClosePrize();

  // The failure panel for the mission that failed (may be null: then closing spawns nothing).
  void OpenFailed(IShellMission* mission = nullptr);
  // restart: a rewarded video, and when it is earned the same story mission again; otherwise
  // the story moves on after an interstitial. Answered once per opening, except that a video
  // that ends without a reward leaves the panel answerable.
  void CloseFailed(bool restart);

  // Hooks for missions and scene pieces.
  void SetControllButtonState(bool on);
  void DipScreenToBlack();
  void ReturnControl();  // unlocks input
  void UpdateCanvas();
  // The spawner announced a hero: the death panel follows that hero's death from now on.
  void PlayerSpawned(IPlayerDeath& player);

  bool showRatePending() const { return showRatePending_; }
  bool failedOpened() const { return failedOpened_; }
  IShellMission* currentMission() const;
  // A menu action that earns a rating prompt (a skin unlocked) asks for it when the menu closes.
  void SetShowRatePending(bool pending) { showRatePending_ = pending; }
  // Where the pending rating prompt was earned ("menu_unlock_skin"); the rate-us dialog reports it.
  void SetRateScenario(std::string scenario) { rateScenario_ = std::move(scenario); }
  const std::string& rateScenario() const { return rateScenario_; }

  // Pauses, lets go of the joystick, locks input and shows the settings panel.
  void OpenSettings();
  // The panel goes after the interstitial. Opened over the hero menu, the menu keeps the pause
  // and the input lock; opened from play, play resumes with it.
  void CloseSettings();
  // Developer runs only: instant shows the console at once, otherwise the fifth call and every
  // later one do.
  void OpenConsoleTerminal(bool instant);
  int consolePressed() const { return consolePressed_; }

  // The stop-the-car widget's hints when the scene has the widget, else the shell's own.
  ICarZipPrompt* CarZipPrompt() override;
  void ShowZip() override;
  void HideZip() override;

  // Empty hides the clock bar; otherwise the text, a whole number of seconds, shows as minutes
  // and seconds ("125" as 02:05). Text that is not a whole number hides the bar too.
  void UpdateTimer(std::string_view seconds);
  // The delivery icons: shown or hidden, and how many drop-offs are done.
  void EnableShipping(bool on);
  void SetShippingComplete(int count);
  // Shows the defuse-bomb widget (the bomb mission has handed it the bomb first).
  void OpenBombDefuseUI();
  // The HUD's alpha (cutscenes fade it out and back).
  void SetUIVisibility(float alpha);
  // The black panel fades in over 0.2 s, stays the given game seconds and fades out again.
  void ShowBlackPanel(float seconds);

  // "02:05" for 125; a negative count shows as 00:00.
  static std::string ClockText(int seconds);

 private:
  eng::Routine BlackPanelFade(float seconds);
  eng::Routine RatePromptAfterDelay();
  eng::Routine RateCheckAtStart();
  // Both branches of a result-like panel's close: at once with a rating prompt due (the prompt
  // a second later), else after the interstitial at placement. afterResume runs once play is back.
  void CloseResultLike(eng::GameObject* panel, std::function<void()> afterResume, bool loginCheck);
  // What ClosePrize and the decline of CloseFailed do with the story once play is back.
  void MoveStoryOn(bool advance);
  void FollowSpawner();
  void UnfollowSpawner();
  void FollowPlayer(IPlayerDeath* player);
  int consolePressed_ = 0;
  IShellMissions* Scheduler() const;
  void RecordVersion();
  // Pause on, joystick let go, input locked, HUD off: how every play-stopping panel opens.
  void StopPlay(bool lockInput, bool hideHud);
  // Pause off, input unlocked, HUD on.
  void ResumePlay();
  bool PlayerHasRated() const;
  eng::GameObject* ResultPanelObject() const;

  bool showRatePending_ = false;
  std::string rateScenario_;
  bool failedOpened_ = false;
  eng::InterfaceRef<IShellMission> currentMission_;
  eng::InterfaceRef<IShellMission> skinUnlockMission_;
  eng::InterfaceRef<IMissionSchedule> listening_;  // whose missionComplete the shell holds
  eng::EventToken missionToken_ = 0;
  eng::InterfaceRef<IPlayerSpawnNotices> spawner_;  // whose playerSpawned the shell holds
  eng::EventToken spawnedToken_ = 0;
  eng::InterfaceRef<IPlayerDeath> deadPlayer_;  // whose death opens the death panel
  eng::EventToken deadToken_ = 0;
};

}  // namespace game
