#pragma once
// Lets the canvas on its object take taps: without one, the canvas's widgets draw but are never
// hit, and taps fall through to what lies below.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

class CanvasRaycaster final : public Component {
  SF_TYPE(CanvasRaycaster)
};

}  // namespace eng
