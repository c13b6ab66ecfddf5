#pragma once
// Makes its object survive scene loads: when it wakes the object moves to the scene root
// (keeping its world pose) and into the persistent scene.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace quarlo {

class KeepAlive : public eng::Component {
  SF_TYPE(KeepAlive)

  void Awake() override;
};

}  // namespace quarlo
