/*
 * Builds reward cells from templates and empties the parent that holds them. SpawnRewardCell
 * returns a cell already bound to its reward, or null with nothing left behind.
 */
#include "game/ui/menu/reward_cells.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/items/unlock_items.h"
#include "game/ui/item.h"

namespace game {

Item* SpawnRewardCell(const eng::TemplateRef& cell, const eng::TemplateRef& skinCell,
                      ItemBase& reward, eng::Transform& parent) {
  const eng::TemplateRef& chosen = dynamic_cast<SkinItem*>(&reward) ? skinCell : cell;
  eng::GameObject* made = eng::Templates::Instantiate(parent.world(), chosen, eng::Vec3{},
                                                      eng::Quat::identity, &parent);
  Item* item = made ? made->GetComponent<Item>() : nullptr;
  if (!item) {
    eng::Log::Error("Reward cell template '" + chosen.name() + "' under '" +
                    parent.gameObject().name() + "' made no Item");
    if (made) made->world().Destroy(*made);
    return nullptr;
  }
  // The cell is pointed at the caller's reward, not a copy, so the reward has to outlive it.
  item->itemData = &reward;
  return item;
}

void ClearChildren(eng::Transform& parent) {
  const auto& children = parent.children();
  // Counting down keeps the indexes still to come valid even if a destroyed child leaves the list
  // at once.
  for (std::size_t i = children.size(); i-- > 0;) {
    eng::GameObject& child = children[i]->gameObject();
    child.world().Destroy(child);
  }
}

}  // namespace game
