#pragma once
// A camera's lens: how wide it sees and how near and far it draws. Loaded values that would give
// no image fail the load; values set from code are kept inside the usable range by Usable().
#include <string>

#include "engine/camera/checked_fields.h"

namespace eng {

struct CameraLens {
  static constexpr float kMinFieldOfView = 1;
  static constexpr float kMaxFieldOfView = 179;
  static constexpr float kMinNearClip = 1e-4f;
  static constexpr float kMinOrthographicSize = 1e-4f;

  float fieldOfView = 60;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, in metres

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
  }

  std::string Problem() const;
  // The same lens pulled into the range a projection can be made from.
  CameraLens Usable() const;
};

template <>
struct FieldCodec<CameraLens> : CheckedStructCodec<CameraLens> {};

// A second camera that draws into a texture of its own (the minimap) rather than onto the screen.
// Both sizes 0: the screen.
struct TargetTexture {
  static constexpr int kMaxSize = 16384;

  int width = 0;
  int height = 0;

  bool active() const { return width > 0 && height > 0; }

  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }

  std::string Problem() const;
};

template <>
struct FieldCodec<TargetTexture> : CheckedStructCodec<TargetTexture> {};

}  // namespace eng
