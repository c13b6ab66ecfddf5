#pragma once
// Reward cells for a list of rewards: a suit's cards get the suit cell, everything else the
// ordinary one. Each cell draws itself when it starts.
#include "engine/core/transform.h"
#include "engine/data/template_ref.h"

namespace game {

class Item;
class ItemBase;

Item* MakeRewardCell(ItemBase& reward, const eng::TemplateRef& itemPrefab,
                     const eng::TemplateRef& skinItemPrefab, eng::Transform& parent);

}  // namespace game
