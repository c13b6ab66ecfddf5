/*
 * Follows the live player by polling, so a change of suit or level needs no notice to reach the
 * button. While there is no player or no selected skin, the button keeps what it last showed.
 */
#include "game/ui/progress/menu_button.h"

#include "engine/core/log.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/scene/live_player.h"
#include "game/player/player/player_manager.h"

namespace game {

void MenuButton::Update() {
  const auto* player = dynamic_cast<const PlayerManager*>(FindLivePlayer(world()));
  const Skin* skin = player ? player->SelectedSkin() : nullptr;
  if (!skin) return;
  if (eng::Image* a = avatar.Get()) a->SetSprite(skin->skinIcon);
  if (eng::Image* bg = avatarBG.Get()) {
    // The rarity is used as an index, so it is checked first: with three backgrounds, 0 to 2 pick
    // one and 3 only warns.
    if (skin->rarity >= 0 && skin->rarity < static_cast<int>(rarityBG.size())) {
      bg->SetSprite(rarityBG[static_cast<std::size_t>(skin->rarity)]);
    } else if (warnedRarity_ != skin->rarity) {
      // A rarity with no background keeps the last one; said once, not every frame.
      warnedRarity_ = skin->rarity;
      eng::Log::Warning("menu button: suit " + skin->skinName + " has rarity " +
                        std::to_string(skin->rarity) + ", which has no background");
    }
  }
  // player cannot be null here, since the skin came from it.
  if (eng::Text* l = level.Get()) l->SetText(std::to_string(player->level));
}

}  // namespace game

SF_REGISTER(game::MenuButton, "Game.MenuButton", SF_BASES(eng::Component));
