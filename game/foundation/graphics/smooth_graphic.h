#pragma once
// Makes a visible model follow its target (by default its parent, the physics body) smoothly, so
// a body moved in fixed steps does not judder on screen. Only the position is smoothed. With
// smoothing off the model sits exactly on the target, without its original offset.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

class SmoothGraphic : public eng::Component {
  SF_TYPE(SmoothGraphic)

  enum class UpdateType : std::uint8_t { Frame, LateFrame };
  enum class SmoothType : std::uint8_t { Lerp, SmoothDamp };

  eng::Ref<eng::Transform> target;
  eng::Vec3 currentPosition;
  float lerpSpeed = 20;
  float smoothDampTime = 0.02f;
  bool extrapolatePosition = false;
  UpdateType updateType = UpdateType::Frame;
  SmoothType smoothType = SmoothType::Lerp;
  eng::Vec3 localPositionOffset;
  eng::Vec3 refVelocity;
  bool enableSmooth = false;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("lerpSpeed", lerpSpeed);
    v("smoothDampTime", smoothDampTime);
    v("extrapolatePosition", extrapolatePosition);
    v("updateType", updateType);
    v("smoothType", smoothType);
    v("enableSmooth", enableSmooth);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  void ResetCurrentPosition();
  void SmoothUpdate();
  eng::Vec3 Smooth(const eng::Vec3& start, eng::Vec3 targetPosition, float smoothTime);

 private:
  // The wake-time offset as it points now, turned and scaled with this object.
  eng::Vec3 WorldOffset() const;
};

}  // namespace game
