#pragma once
// Shows virtual cameras through the camera on its object. Late in each frame it takes the live
// virtual camera (see virtual_camera.h) and writes its pose to its object and its field of view
// to the camera there. When the live camera changes it blends from the old view to the new one
// over the default blend time, easing in and out; 0 cuts. A change during a blend blends on from
// wherever the view is then. Without any live virtual camera the view stays where it was.
//
// The brain and the rigs run on game time unless ignoreTimeScale is set.
#include <string>

#include "engine/camera/camera_state.h"
#include "engine/camera/checked_fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {

class VirtualCamera;

struct BrainSettings {
  float defaultBlendTime = 1;  // seconds
  bool ignoreTimeScale = false;

  template <class V>
  void Fields(V& v) {
    v("defaultBlendTime", defaultBlendTime);
    v("ignoreTimeScale", ignoreTimeScale);
  }
  std::string Problem() const;
};

template <>
struct FieldCodec<BrainSettings> : CheckedStructCodec<BrainSettings> {};

class CameraBrain final : public Component {
  SF_TYPE(CameraBrain)

  template <class V>
  void Fields(V& v) {
    v("settings", settings_);
  }

  void OnEnable() override;
  void OnDisable() override;

  float defaultBlendTime() const { return settings_.defaultBlendTime; }
  // Applies to blends that start from now on; a negative or non-finite time counts as a cut.
  void SetDefaultBlendTime(float seconds);
  bool ignoreTimeScale() const { return settings_.ignoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { settings_.ignoreTimeScale = ignore; }

  // The virtual camera shown (blended toward, during a blend), or null.
  VirtualCamera* activeVirtualCamera() const;
  bool isBlending() const { return blending_; }

 private:
  friend class CameraSystem;

  // One frame: follow the live camera, blend, write the view.
  void Show(VirtualCamera* live, float dt);
  void Switch(VirtualCamera* next);
  void Write(const CameraState& view);

  BrainSettings settings_;
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> blendFrom_;  // empty when blending from a frozen view
  CameraState blendFromState_;
  CameraState view_;  // what was written last
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  bool blending_ = false;
  bool hasView_ = false;
};

}  // namespace eng
