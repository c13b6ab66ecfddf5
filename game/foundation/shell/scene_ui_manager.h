#pragma once
// The in-game UI shell, as far as the save data, the reward items and the hero reach it: the
// energy widget, the run-out panel, the cell pop-up, the skill preview panel and the car-zip
// prompt (zipMission shows while the runaway car may be zipped onto, in place of zipGame, the
// HUD's usual zip control); and what the missions use of it: the mission clock bar and the black
// panel that covers a fight's first moments.
//
// Every panel that interrupts play opens and closes through the shell: opening pauses the game,
// lets go of the joystick, locks the hero's input and hides the HUD (inGameUI); closing undoes
// that, most often after an interstitial at the panel's placement.
#include <functional>
#include <string>
#include <string_view>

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
#include "game/foundation/shell/boss_bars.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/mission_finish_view.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/foundation/shell/tutorial_hints.h"

namespace game {

class AddCellEffect;
class IMissionSchedule;

class SceneUIManager : public eng::Component, public ICarZipPromptSource, public ICarZipPrompt {
  SF_TYPE(SceneUIManager)

  static constexpr const char* kShowedRateKey = "ShowedRate";
  static constexpr const char* kCompletePlacement = "FA_CompleteMission";
  static constexpr const char* kCloseMenuPlacement = "FA_CloseMenu";
  static constexpr float kRatePromptDelay = 1;  // game seconds
  static constexpr const char* kCloseSettingsPlacement = "FA_CloseSetting";
  // Calls of the hidden console opener before the console shows.
  static constexpr int kConsoleCalls = 5;

  eng::Ref<eng::GameObject> inGameUI;  // the HUD
  eng::Ref<eng::GameObject> menuUI;
  eng::Ref<eng::GameObject> rateUsUI;
  eng::InterfaceRef<IMissionFinishPanel> missionFinishPanel;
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
  eng::Ref<eng::GameObject> settingUI;
  eng::Ref<eng::GameObject> consoleTerminal;  // the developer console
  // Shown when an achievement step becomes claimable; its own look decides when it goes.
  eng::Ref<eng::GameObject> achievementNoti;
  // The hero menu's pieces: the screen overlay that its world-space views hide, the free skin
  // panel, and the mystery chest's open button and reward window (a MysteryBoxUI).
  eng::Ref<eng::GameObject> overlayUI;
  eng::Ref<eng::GameObject> skinUnlockPanel;
  eng::Ref<eng::Button> openMysteryBox;
  eng::Ref<eng::Component> mysteryBoxUI;
  // The mission HUD widgets.
  eng::InterfaceRef<IShippingHud> shippingMissionUI;
  eng::InterfaceRef<IStopCarHud> stopRacingMissionUI;
  eng::InterfaceRef<IDialogueBox> dialogueSystemUI;
  eng::InterfaceRef<IRoberyHud> roberyUI;
  eng::InterfaceRef<IEmergencyNotice> emergeciesUI;

  template <class V>
  void Fields(V& v) {
    v("inGameUI", inGameUI);
    v("menuUI", menuUI);
    v("rateUsUI", rateUsUI);
    v("missionFinishPanel", missionFinishPanel);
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
    v("overlayUI", overlayUI);
    v("skinUnlockPanel", skinUnlockPanel);
    v("openMysteryBox", openMysteryBox);
    v("mysteryBoxUI", mysteryBoxUI);
    v("shippingMissionUI", shippingMissionUI);
    v("stopRacingMissionUI", stopRacingMissionUI);
    v("dialogueSystemUI", dialogueSystemUI);
    v("roberyUI", roberyUI);
    v("emergeciesUI", emergeciesUI);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The scheduler's rated mission end: the hero menu goes, a rating prompt is noted as due when
  // the result asks for one and the player has not rated, and the result panel opens.
  void OnMissionComplete(const MissionResult& result);
  void OpenComplete(const MissionResult& result);
  // The result panel's Next and Restart end here. With a rating prompt due the panel closes at
  // once and the prompt follows a second later; otherwise after the interstitial.
  void CloseComplete();
  void OpenRateUs();
  void CloseRateUs();
  // The hero menu: opening stops play; closing (at the end of the menu's own close sequence)
  // restores it after an interstitial, or at once when a rating prompt is due, which follows a
  // second later.
  void OpenMenu();
  void CloseMenu();

  bool showRatePending() const { return showRatePending_; }
  // A menu action that earns a rating prompt (a skin unlocked) asks for it when the menu closes.
  void SetShowRatePending(bool pending) { showRatePending_ = pending; }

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
  // The HUD's alpha (cutscenes fade it out and back).
  void SetUIVisibility(float alpha);
  // The black panel fades in over 0.2 s, stays the given game seconds and fades out again.
  void ShowBlackPanel(float seconds);

  // "02:05" for 125; a negative count shows as 00:00.
  static std::string ClockText(int seconds);

 private:
  eng::Routine BlackPanelFade(float seconds);
  eng::Routine RatePromptAfterDelay();
  // Pause on, joystick let go, input locked, HUD off: how every play-stopping panel opens.
  void StopPlay(bool lockInput, bool hideHud);
  // Pause off, input unlocked, HUD on.
  void ResumePlay();
  static void Interstitial(const char* placement, std::function<void()> then);
  static bool PlayerHasRated();
  eng::GameObject* ResultPanelObject() const;

  bool showRatePending_ = false;
  int consolePressed_ = 0;
  eng::Ref<eng::Component> listening_;  // the scheduler whose missionComplete the shell holds
  eng::EventToken missionToken_ = 0;
};

}  // namespace game
