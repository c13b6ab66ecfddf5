#pragma once
// The badge subject of a skin: lit while the skin is not owned and its cards are complete, so it
// can be unlocked now.
#include "engine/data/register_type.h"
#include "game/ui/menu/new_icon_checker.h"

namespace game {

class Skin;

class SkinNewChecker : public NewIconChecker {
  SF_TYPE(SkinNewChecker)

  Skin* skinData = nullptr;  // else the SkitterSkin's on this object

  template <class V>
  void Fields(V& v) {
    NewIconChecker::Fields(v);
    v("skinData", skinData);
  }

  bool CheckActive() override;
};

}  // namespace game
