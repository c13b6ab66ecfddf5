/*
 * Makes the cell for one reward: picks a template by the reward's dynamic type, instantiates it
 * under the parent and hands it the reward.
 */
#include "game/ui/progress/reward_cells.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/foundation/items/unlock_items.h"
#include "game/ui/item.h"

namespace game {

Item* MakeRewardCell(ItemBase& reward, const eng::TemplateRef& itemPrefab,
                     const eng::TemplateRef& skinItemPrefab, eng::Transform& parent) {
  const bool skin = dynamic_cast<SkinItem*>(&reward) != nullptr;
  // Without a skin template a skin item falls back to the ordinary cell.
  const eng::TemplateRef& prefab = skin && skinItemPrefab ? skinItemPrefab : itemPrefab;
  eng::GameObject* made = eng::Templates::Instantiate(parent.world(), prefab, eng::Vec3{},
                                                      eng::Quat::identity, &parent);
  Item* cell = made ? made->GetComponent<Item>() : nullptr;
  if (!cell) {
    eng::Log::Error("reward cell template " + prefab.name() + " makes no Game.Item");
    return nullptr;
  }
  // The cell gets the reward's address, so the reward must outlive it.
  cell->itemData = &reward;
  return cell;
}

}  // namespace game
