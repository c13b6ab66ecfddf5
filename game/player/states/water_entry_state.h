#pragma once
// The mark of a state the controller starts when the hero meets water (swimming, skating): it is
// told which water volume before it is entered. It sits beside the state's own base, so the skate
// can be a locomotion and the swim a plain state.
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class WaterEntryState {
 public:
  virtual ~WaterEntryState() = default;

  eng::Ref<eng::Transform> waterTransform;
};

}  // namespace game
