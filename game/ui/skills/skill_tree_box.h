#pragma once
// The skill groups of the skills page and their tab buttons, with the sprites of the selected
// and the other tabs; the page lays them out, and the box keeps which group is selected.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SkillTreeBox : public eng::Component {
  SF_TYPE(SkillTreeBox)

  std::vector<eng::Ref<eng::GameObject>> skillGroups;
  std::vector<eng::Ref<eng::GameObject>> btnSkillGroups;
  std::string selectSprite;
  std::string unselectSprite;
  int selectedIndex = -1;

  template <class V>
  void Fields(V& v) {
    v("skillGroups", skillGroups);
    v("btnSkillGroups", btnSkillGroups);
    v("selectSprite", selectSprite);
    v("unselectSprite", unselectSprite);
    v("selectedIndex", selectedIndex);
  }
};

}  // namespace game
