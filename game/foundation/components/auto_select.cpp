/*
 * Draws one index per enabling and activates that item; an empty list or an unset reference leaves
 * everything as it was.
 */
#include "game/foundation/components/auto_select.h"

#include "engine/core/world.h"

namespace game {

void AutoSelect::OnEnable() {
  if (items.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(items.size()));
  if (eng::GameObject* item = items[static_cast<std::size_t>(pick)].Get()) item->SetActive(true);
}

}  // namespace game

SF_REGISTER(game::AutoSelect, "Game.AutoSelect", SF_BASES(eng::Component));
