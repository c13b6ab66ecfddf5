#pragma once
// The hero menu's page that holds the level reward track; the track's screen does the work.
#include "engine/data/register_type.h"
#include "game/ui/menu/hero_prop_tab.h"

namespace game {

class ProgressTab : public HeroPropTab {
  SF_TYPE(ProgressTab)
};

}  // namespace game
