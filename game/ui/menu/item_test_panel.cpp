/*
 * Looks up a typed index in the item list and shows or uses the item found. Both operations share
 * one lookup, so they refuse the same input.
 */
#include "game/ui/menu/item_test_panel.h"

#include <charconv>

#include "engine/core/named_ops.h"
#include "game/foundation/items/item_base.h"

namespace game {

ItemBase* ItemTestPanel::ItemAt(std::string_view typed) const {
  int index = -1;
  const char* end = typed.data() + typed.size();
  // "12a" parses as 12 but stops short of the end, so it is refused; a leading space or a number
  // too big for int gives an error. "-1" parses and fails the range check below.
  const auto [stop, error] = std::from_chars(typed.data(), end, index);
  if (typed.empty() || error != std::errc{} || stop != end) return nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(index)];
}

ItemBase* ItemTestPanel::Typed() const {
  const eng::InputField* input = indexInput.Get();
  return input ? ItemAt(input->text()) : nullptr;
}

void ItemTestPanel::Load() {
  const ItemBase* item = Typed();
  // A refused index leaves the previously loaded item on show.
  if (!item) return;
  if (eng::Image* image = icon.Get()) image->SetSprite(item->icon);
  if (eng::Text* name = itemName.Get()) name->SetText(item->itemName);
  if (eng::Text* text = itemDescription.Get()) text->SetText(item->description);
}

void ItemTestPanel::Use() {
  if (ItemBase* item = Typed()) item->UseItem(world());
}

}  // namespace game

SF_REGISTER(game::ItemTestPanel, "Game.ItemTestPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::ItemTestPanel, eng::Component, eng::op("Load", &game::ItemTestPanel::Load),
              eng::op("Use", &game::ItemTestPanel::Use))
