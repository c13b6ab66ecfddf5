/*
 * Links a scrolling list and its tabs both ways: Update turns the scroll position into a lit tab,
 * and SetScroll turns a tab index into a scroll position. Tabs, thresholds and offsets share one
 * index, which is why FieldProblem compares their sizes.
 */
#include "game/ui/menu/shop_tab.h"

#include "engine/core/named_ops.h"

namespace game {

std::string ShopTab::FieldProblem() const {
  if (scrollThreshold.size() != tabs.size() || scrollOffset.size() != tabs.size())
    return "scrollThreshold and scrollOffset need one entry per tab (" +
           std::to_string(tabs.size()) + " tabs, " + std::to_string(scrollThreshold.size()) +
           " thresholds, " + std::to_string(scrollOffset.size()) + " offsets)";
  return {};
}

int ShopTab::SectionAt(float position) const {
  for (std::size_t i = 0; i < scrollThreshold.size(); ++i) {
    // Thresholds must rise. With 0.3, 0.7 and 1.1, position 0.5 gives section 1, and the bottom (1
    // - 0 = 1) still finds section 2.
    if (1 - position < scrollThreshold[i]) return static_cast<int>(i);
  }
  return -1;
}

void ShopTab::Update() {
  const eng::ScrollView* list = contentBox.Get();
  if (!list) return;
  const int section = SectionAt(list->verticalNormalizedPosition());
  // Past the last threshold the tabs keep their sprites.
  if (section < 0) return;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (eng::Image* tab = tabs[i].Get())
      tab->SetSprite(static_cast<int>(i) == section ? active : inactive);
  }
}

void ShopTab::SetScroll(int index) {
  eng::ScrollView* list = contentBox.Get();
  if (!list || index < 0 || static_cast<std::size_t>(index) >= scrollOffset.size()) return;
  list->SetVerticalNormalizedPosition(scrollOffset[static_cast<std::size_t>(index)]);
}

}  // namespace game

SF_REGISTER(game::ShopTab, "Game.ShopTab", SF_BASES(game::HeroPropTab));
SF_OPERATIONS(game::ShopTab, game::HeroPropTab, eng::op("SetScroll", &game::ShopTab::SetScroll))
