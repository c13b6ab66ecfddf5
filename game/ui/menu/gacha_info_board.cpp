/*
 * Fills two boxes with reward cells on first showing; later changes to the lists do not reach the
 * board.
 */
#include "game/ui/menu/gacha_info_board.h"

#include "game/foundation/items/unlock_items.h"
#include "game/ui/menu/reward_cells.h"

namespace game {

void GachaInfoBoard::OnEnable() {
  if (filled_) return;
  filled_ = true;
  if (eng::Transform* box = skinBox.Get()) {
    // The same template is passed for both kinds, so the cell's look does not depend on the
    // reward.
    for (SkinItem* skin : skinItems)
      if (skin) SpawnRewardCell(skinPrefab, skinPrefab, *skin, *box);
  }
  if (eng::Transform* box = itemBox.Get()) {
    for (ItemBase* item : itemItems)
      if (item) SpawnRewardCell(itemPrefab, itemPrefab, *item, *box);
  }
}

}  // namespace game

SF_REGISTER(game::GachaInfoBoard, "Game.GachaInfoBoard", SF_BASES(eng::Component));
