#pragma once
// Marks the wing gear on a hero model; the glide finds it by type.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class WingGearGadget : public eng::Component {
  SF_TYPE(WingGearGadget)
};

}  // namespace game
