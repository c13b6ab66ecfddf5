#pragma once
// Marks a trigger volume as water. The volume's own node is the surface: swimming and skating
// take its height for the water line.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Water : public eng::Component {
  SF_TYPE(Water)
};

}  // namespace game
