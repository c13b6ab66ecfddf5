#pragma once
// The in-game UI shell, as far as the save data, the reward items and the hero reach it: the
// energy widget, the run-out panel, the cell pop-up, the skill preview panel and the car-zip
// prompt (zipMission shows while the runaway car may be zipped onto, in place of zipGame, the
// HUD's usual zip control); and what the missions use of it: the mission clock bar and the black
// panel that covers a fight's first moments.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/boss_bars.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/tutorial_hints.h"

namespace game {

class AddCellEffect;

class SceneUIManager : public eng::Component, public ICarZipPromptSource, public ICarZipPrompt {
  SF_TYPE(SceneUIManager)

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

  template <class V>
  void Fields(V& v) {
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
  }

  ICarZipPrompt* CarZipPrompt() override { return this; }
  void ShowZip() override;
  void HideZip() override;

  // Empty hides the clock bar; otherwise the text, a whole number of seconds, shows as minutes
  // and seconds ("125" as 02:05). Text that is not a whole number hides the bar too.
  void UpdateTimer(std::string_view seconds);
  // The black panel fades in over 0.2 s, stays the given game seconds and fades out again.
  void ShowBlackPanel(float seconds);

  // "02:05" for 125; a negative count shows as 00:00.
  static std::string ClockText(int seconds);

 private:
  eng::Routine BlackPanelFade(float seconds);
};

}  // namespace game
