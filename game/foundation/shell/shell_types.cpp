/*
 * Plays the popup for gained cells: it writes the text, then runs a move and a scale tween chain
 * that ends by deactivating the object. Activation drives playback, so a call on an inactive
 * object only switches it on and OnEnable starts the tweens, while a call on an active one
 * restarts them directly. The registrations of two more shell components, and the table that binds
 * operation names to the scene UI manager's methods, sit here as well.
 */
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/add_cell_effect.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

void AddCellEffect::ShowAddCellEffect(int cell) {
  const UserData* user = SceneUserData(world());
  const GameConfig* config = SceneGameConfig(world());
  // The stored energy is compared as it stands at the call: with a cap of 5, a stored 5 shows MAX,
  // while a stored 4 with cell 1 shows +1. Without save data or config the count is shown.
  const bool atCap = user && config && user->energyCell() == config->maxEnergyCell;
  shownText_ = atCap ? "MAX" : "+" + std::to_string(cell);
  if (eng::Text* text = cellCount.Get()) text->SetText(shownText_);
  ++showCount_;
  // Activating an object that is already active would not start the sequence again, so it is
  // restarted by hand. The old tweens are killed first, or they would go on driving the same
  // transform as the new ones.
  if (gameObject().activeSelf()) {
    move.Kill();
    scale.Kill();
    Play();
    return;
  }
  gameObject().SetActive(true);  // which plays the sequence
}

// Play moves the transform away from its place, so the start point is kept once, before the first
// run; each replay begins there.
void AddCellEffect::Awake() { originalPos = transform().localPosition(); }

void AddCellEffect::OnEnable() { Play(); }

void AddCellEffect::Play() {
  eng::Transform& t = transform();
  t.SetLocalPosition(originalPos);
  // The target is the local zero, which is the parent's origin.
  move = eng::Tween::LocalMove(t, eng::Vec3{}, kMoveSeconds).SetDelay(kMoveDelay);
  t.SetLocalScale(eng::Vec3{});
  scale = eng::Tween::Scale(t, kGrowScale, kGrowSeconds).OnComplete([this] {
    // The shrink tween takes over the scale handle, so a restart during the shrink kills that
    // tween and not the finished growth.
    scale = eng::Tween::Scale(transform(), kShrinkScale, kShrinkSeconds)
                .SetDelay(kShrinkDelay)
                .OnComplete([this] { gameObject().SetActive(false); });
  });
}

}  // namespace game

SF_REGISTER(game::AchievementObserver, "Game.AchievementObserver", SF_BASES(eng::Component));
SF_REGISTER(game::AddCellEffect, "Game.AddCellEffect", SF_BASES(eng::Component));
SF_REGISTER(game::SceneUIManager, "Game.SceneUIManager", SF_BASES(eng::Component));
SF_OPERATIONS(game::SceneUIManager, eng::Component,
              eng::op("CloseComplete", &game::SceneUIManager::CloseComplete),
              eng::op("OpenRateUs", &game::SceneUIManager::OpenRateUs),
              eng::op("CloseRateUs", &game::SceneUIManager::CloseRateUs),
              eng::op("OpenSettings", &game::SceneUIManager::OpenSettings),
              eng::op("CloseSettings", &game::SceneUIManager::CloseSettings),
              eng::op("OpenConsoleTerminal", &game::SceneUIManager::OpenConsoleTerminal),
              eng::op("OpenDead", &game::SceneUIManager::OpenDead),
              eng::op("CloseDead", &game::SceneUIManager::CloseDead),
              eng::op("CloseSkinUnlock", &game::SceneUIManager::CloseSkinUnlock),
              eng::op("OpenPrize", &game::SceneUIManager::OpenPrize),
              eng::op("ClosePrize", &game::SceneUIManager::ClosePrize),
              eng::op("CloseFailed", &game::SceneUIManager::CloseFailed),
              eng::op("SetControllButtonState", &game::SceneUIManager::SetControllButtonState),
              eng::op("DipScreenToBlack", &game::SceneUIManager::DipScreenToBlack),
              eng::op("ReturnControl", &game::SceneUIManager::ReturnControl),
              eng::op("UpdateCanvas", &game::SceneUIManager::UpdateCanvas),

              eng::op("OpenMenu", &game::SceneUIManager::OpenMenu),
              eng::op("CloseMenu", &game::SceneUIManager::CloseMenu))
