#pragma once
// Objects that copy another each frame: RotateWithModel takes a model's world rotation;
// SyncWithMainCamera makes a second camera (an overlay) see exactly what the main one sees;
// SyncWithTransform keeps the offset to a target it had at its first frame (position only).
#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

class RotateWithModel : public eng::Component {
  SF_TYPE(RotateWithModel)

  eng::Ref<eng::Transform> playerModel;

  template <class V>
  void Fields(V& v) {
    v("playerModel", playerModel);
  }

  void Update() override;
};

class SyncWithMainCamera : public eng::Component {
  SF_TYPE(SyncWithMainCamera)

  eng::Ref<eng::Camera> mainCamera;

  template <class V>
  void Fields(V& v) {
    v("mainCamera", mainCamera);
  }

  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Camera> currentCamera_;
};

class SyncWithTransform : public eng::Component {
  SF_TYPE(SyncWithTransform)

  eng::Ref<eng::Transform> targetTransform;

  template <class V>
  void Fields(V& v) {
    v("targetTransform", targetTransform);
  }

  const eng::Vec3& deltaPos() const { return deltaPos_; }

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Vec3 deltaPos_;
};

}  // namespace game
