#pragma once
// The shop page of the hero menu: one long scrolling list split into sections, with a row of
// section tabs. The tab of the section in view lights as the list scrolls, and a tab jumps the
// list to its section.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/menu/hero_prop_tab.h"

namespace game {

class ShopTab : public HeroPropTab {
  SF_TYPE(ShopTab)

  eng::Ref<eng::GameObject> successPanel;  // shown by the packs after a claim
  std::string active;
  std::string inactive;
  std::vector<eng::Ref<eng::Image>> tabs;  // top to bottom
  eng::Ref<eng::ScrollView> contentBox;
  std::vector<float> scrollThreshold;  // one per tab
  std::vector<float> scrollOffset;     // one per tab

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("successPanel", successPanel);
    v("active", active);
    v("inactive", inactive);
    v("tabs", tabs);
    v("contentBox", contentBox);
    v("scrollThreshold", scrollThreshold);
    v("scrollOffset", scrollOffset);
  }

  std::string FieldProblem() const;

  // Jumps the list to section index; an index without a section does nothing.
  void SetScroll(int index);
  // The section in view at this vertical position (1 top, 0 bottom): the first whose threshold
  // lies beyond 1 - position; -1 when none does.
  int SectionAt(float position) const;

  void Update() override;
};

}  // namespace game
