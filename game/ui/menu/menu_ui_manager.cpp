/*
 * Fills the hero menu's header from the live player, the worn skin and the saved user data, and
 * runs the timed close. Each enable clears the closing flag, refreshes the header and turns the
 * menu camera on; closing turns the camera off, hides the menu and then tells the shell. A missing
 * player, skin, user or widget skips only the parts that depend on it.
 */
#include "game/ui/menu/menu_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/player/player_manager.h"
#include "game/ui/dev_overlay/game_data_overlay.h"

namespace game {

namespace {

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Null both when there is no live player and when the live one is not a PlayerManager.
PlayerManager* MenuPlayer(const eng::World& world) {
  return dynamic_cast<PlayerManager*>(FindLivePlayer(world));
}

// The row at the current level holds the EXP it needs: with rows {100, 200}, level 1 and 50 EXP
// give 50 / 200 = 0.25, and level 2 has no row, so the bar is full. The casts avoid integer
// division, which would give 0 there.
float MenuUIManager::ExpFill(int exp, int level, const std::vector<int>& levelExp) {
  if (level < 0 || static_cast<std::size_t>(level) >= levelExp.size()) return 1;
  const int need = levelExp[static_cast<std::size_t>(level)];
  if (need <= 0) return 1;
  return static_cast<float>(exp) / static_cast<float>(need);
}

// With 20 rows, level 19 reads plain and level 20 gets the suffix. An empty table marks level 0
// and up as the maximum.
std::string MenuUIManager::LevelText(int level, const std::vector<int>& levelExp) {
  std::string text = "Level " + std::to_string(level);
  if (level >= 0 && static_cast<std::size_t>(level) >= levelExp.size()) text += " (MAX)";
  return text;
}

void MenuUIManager::OnEnable() {
  // The close sequence leaves this flag set when it hides the menu; without the reset a reopened
  // menu could not be closed.
  closing_ = false;
  RefreshHeader();
}

void MenuUIManager::RefreshHeader() {
  PlayerManager* player = MenuPlayer(world());
  const Skin* skin = player ? player->SelectedSkin() : nullptr;
  const UserData* user = SceneUserData(world());
  if (skin) {
    SetText(characterName, skin->skinName);
    if (eng::Image* avatar = characterAvatar.Get()) avatar->SetSprite(skin->skinIcon);
    eng::Image* bg = characterAvatarBG.Get();
    // Rarity indexes the background list directly; one outside the list keeps the current
    // background.
    if (bg && skin->rarity >= 0 && static_cast<std::size_t>(skin->rarity) < rarityBGs.size())
      bg->SetSprite(rarityBGs[static_cast<std::size_t>(skin->rarity)]);
  }
  if (user) {
    // A user without a level table is shown against an empty one, so the bar is full.
    static const std::vector<int> kNoTable;
    const std::vector<int>& table =
        user->levelExpConfig ? user->levelExpConfig->levelExp : kNoTable;
    SetText(level, LevelText(user->level(), table));
    // The worn skin raises the displayed maximum; with no skin it is the base energy alone.
    SetText(energy, std::to_string(user->energy()) + "/" +
                        std::to_string(UserData::kBaseEnergy + (skin ? skin->energyBonus : 0)));
    if (eng::Image* bar = expBar.Get())
      bar->SetFillAmount(ExpFill(user->exp(), user->level(), table));
  }
  if (player) {
    if (const Health* h = player->health.Get())
      SetText(health, std::to_string(h->health) + "/" + std::to_string(h->maxHealth));
    SetText(power, std::to_string(player->damage));
  }
  SetMenuCamera(true);
}

// The camera is reached through the player's state machine and its camera controller; a null link
// anywhere leaves the camera untouched.
void MenuUIManager::SetMenuCamera(bool on) {
  PlayerManager* player = MenuPlayer(world());
  StateMachineController* machine = player ? player->fsm.Get() : nullptr;
  CameraController* camera = machine ? machine->cameraController.Get() : nullptr;
  if (eng::GameObject* menuCam = camera ? camera->menuCam.Get() : nullptr) menuCam->SetActive(on);
}

void MenuUIManager::CloseMenu() {
  if (closing_) return;  // a second tap while closing would close the shell's menu twice
  closing_ = true;
  StartRoutine(CloseSequence());
}

eng::Routine MenuUIManager::CloseSequence() {
  co_await eng::RealSeconds{kCloseStepSeconds};
  SetMenuCamera(false);
  co_await eng::RealSeconds{kCloseStepSeconds};
  // Hiding the menu stops this routine at its next wait; the rest of this step still runs.
  gameObject().SetActive(false);
  if (SceneUIManager* shell = SceneUI(world())) shell->CloseMenu();
}

void MenuUIManager::ClickCheat() {
  // The count is not reset after the tenth tap, so each further tap asks for the overlay again.
  ++amountCheat_;
  // The overlay itself opens only in a developer run.
  if (cheatOpened()) GameDataOverlay::Open(world());
}

}  // namespace game

SF_REGISTER(game::MenuUIManager, "Game.MenuUIManager", SF_BASES(eng::Component));
SF_OPERATIONS(game::MenuUIManager, eng::Component,
              eng::op("CloseMenu", &game::MenuUIManager::CloseMenu),
              eng::op("ClickCheat", &game::MenuUIManager::ClickCheat))
