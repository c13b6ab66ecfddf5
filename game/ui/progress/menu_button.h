#pragma once
// The hero menu's button: the worn suit's icon on its rarity's background, and the hero's level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class MenuButton : public eng::Component {
  SF_TYPE(MenuButton)

  eng::Ref<eng::Image> avatar;
  eng::Ref<eng::Image> avatarBG;
  eng::Ref<eng::Text> level;
  std::vector<std::string> rarityBG;  // sprites, by suit rarity

  template <class V>
  void Fields(V& v) {
    v("avatar", avatar);
    v("avatarBG", avatarBG);
    v("level", level);
    v("rarityBG", rarityBG);
  }

  void Update() override;

 private:
  int warnedRarity_ = -1;
};

}  // namespace game
