#pragma once
// Brings the per-layer draw distances of the camera on this object in line with the stored view
// distance whenever the object is enabled, so a scene load starts with the player's setting.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class LayerCullingDistanceScaler : public eng::Component {
  SF_TYPE(LayerCullingDistanceScaler)

  template <class V>
  void Fields(V&) {}

  void OnEnable() override;
};

}  // namespace game
