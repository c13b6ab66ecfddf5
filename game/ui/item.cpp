/*
 * Fills a reward cell from its item data and passes clicks on to whoever listens. LoadData runs at
 * start and can be called again by name after itemData changes; each image or text that is not set
 * is skipped.
 */
#include "game/ui/item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "game/foundation/items/item_base.h"

namespace game {

void Item::Start() { LoadData(); }

void Item::LoadData() {
  const ItemBase* reward = itemData;
  // Without a reward the cell keeps whatever it shows.
  if (!reward) return;
  if (eng::Image* icon = itemIcon.Get()) icon->SetSprite(reward->icon);
  if (eng::Image* bg = itemBg.Get()) {
    // The rarity comes with the reward's data: one without a background keeps the cell's own.
    if (reward->rarity >= 0 && static_cast<std::size_t>(reward->rarity) < rarityBGs.size()) {
      bg->SetSprite(rarityBGs[static_cast<std::size_t>(reward->rarity)]);
    } else {
      eng::Log::Error("'" + gameObject().name() + "' Item: reward '" + reward->name() +
                      "' has rarity " + std::to_string(reward->rarity) + ", but rarityBGs has " +
                      std::to_string(rarityBGs.size()) + " entries");
    }
  }
  if (eng::Text* count = itemCount.Get()) {
    const int amount = itemData->GetItemCount();
    // A single item gets an empty text unless alwaysShowCount is set, which also clears the number
    // left by an earlier reward: 3 shows "3", 1 shows nothing.
    count->SetText(amount > 1 || alwaysShowCount ? std::to_string(amount) : std::string());
  }
}

void Item::OnClick() { onClick.Raise(*this); }

void Item::OnSelect(bool isSelected) {
  if (eng::Image* border = selectedBorder.Get()) border->gameObject().SetActive(isSelected);
}

}  // namespace game

SF_REGISTER(game::Item, "Game.Item", SF_BASES(eng::Component));
SF_OPERATIONS(game::Item, eng::Component, eng::op("OnClick", &game::Item::OnClick),
              eng::op("OnSelect", &game::Item::OnSelect),
              eng::op("LoadData", &game::Item::LoadData))
