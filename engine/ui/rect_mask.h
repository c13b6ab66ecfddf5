#pragma once
// Clips everything below its object to its rect: parts outside are not drawn and cannot be
// tapped. Scroll views put one on their viewport.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

class RectMask final : public Component {
  SF_TYPE(RectMask)
};

}  // namespace eng
