#pragma once
// Keeps an attached object turned with the hero model: its heading, and half of its pitch.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

class KeepRotation : public eng::Component {
  SF_TYPE(KeepRotation)

  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::Transform> model_;
};

}  // namespace game
