#pragma once
// A billboard: late each frame it faces the way the main camera faces.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

class LookAtCamera : public eng::Component {
  SF_TYPE(LookAtCamera)

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Transform> mainCameraTransform_;
};

}  // namespace game
