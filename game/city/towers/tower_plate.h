#pragma once
// The tower's label and wave bar, kept over the tower on the screen: the plate's content shows
// while the tower is in front of the main camera and within reach, and hides otherwise.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

class TowerPlate : public eng::Component {
  SF_TYPE(TowerPlate)

  eng::Ref<eng::Transform> target;
  float height = 0;        // metres above the target
  float maxDistance = 60;  // metres from the main camera
  eng::Ref<eng::GameObject> content;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("height", height);
    v("maxDistance", maxDistance);
    v("content", content);
  }

  void LateUpdate() override;
};

}  // namespace game
