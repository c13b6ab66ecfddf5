#pragma once
// Reward cells made under a parent from a cell template: a skin reward takes the skin template,
// anything else the plain one. The cell draws itself when it starts.
#include "engine/core/transform.h"
#include "engine/data/template_ref.h"

namespace game {

class Item;
class ItemBase;

// Null (with a log line) when the template is missing or makes no cell.
Item* SpawnRewardCell(const eng::TemplateRef& cell, const eng::TemplateRef& skinCell,
                      ItemBase& reward, eng::Transform& parent);

// Destroys every child of parent, last first.
void ClearChildren(eng::Transform& parent);

}  // namespace game
