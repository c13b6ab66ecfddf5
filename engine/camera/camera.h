#pragma once
// A camera that draws the world: its object's position and rotation (scale ignored), its lens,
// and where the picture goes (the screen, or a texture of its own for a second view such as the
// minimap). The renderer draws the enabled cameras by depth, lowest first.
//
// Viewport coordinates run 0..1 from the bottom-left corner of the picture; screen coordinates
// are the same in pixels. The z of a viewport or screen point is its distance in front of the
// camera, along the view direction, in metres (negative behind it).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/camera/camera_lens.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {

class Camera final : public Component {
  SF_TYPE(Camera)

  static constexpr std::string_view kMainCameraTag = "MainCamera";
  // A draw distance per layer, in metres from the eye; 0 draws the layer as far as the lens.
  using LayerDistances = std::array<float, 32>;

  // The first enabled camera tagged "MainCamera" in world, or null.
  static Camera* main(const World& world);

  template <class V>
  void Fields(V& v) {
    v("lens", lens_);
    v("depth", depth_);
    v("backgroundColor", backgroundColor_);
    v("cullingMask", cullingMask_);
    v("targetTexture", targetTexture_);
  }

  void OnEnable() override;
  void OnDisable() override;

  // --- lens (values from code are clamped to what a projection can use) ---
  float fieldOfView() const { return lens_.fieldOfView; }
  void SetFieldOfView(float degrees);  // 1..179
  float nearClipPlane() const { return lens_.nearClipPlane; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return lens_.farClipPlane; }
  void SetFarClipPlane(float distance);
  bool orthographic() const { return lens_.orthographic; }
  void SetOrthographic(bool orthographic) { lens_.orthographic = orthographic; }
  float orthographicSize() const { return lens_.orthographicSize; }
  void SetOrthographicSize(float halfHeight);
  const CameraLens& lens() const { return lens_; }

  // --- the picture ---
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t layers) { cullingMask_ = layers; }
  // Set by the LayerCullDistances component on the same object; not stored with the scene.
  const LayerDistances& layerCullDistances() const { return layerCullDistances_; }
  void SetLayerCullDistances(const LayerDistances& distances) { layerCullDistances_ = distances; }
  void ClearLayerCullDistances() { layerCullDistances_ = {}; }
  // Draws into a texture of this size instead of the screen; a size out of range is refused
  // with an error.
  void SetTargetTexture(int width, int height);
  void ClearTargetTexture() { targetTexture_ = {}; }
  const TargetTexture& targetTexture() const { return targetTexture_; }
  // Whether a camera with a target texture draws a new picture this frame; when not, the texture
  // keeps the last one (a view that need not keep up with every frame, such as the minimap, saves
  // the drawing). A texture with no picture yet is drawn regardless. Not stored with the scene.
  bool textureRedrawDue() const { return textureRedrawDue_; }
  void SetTextureRedrawDue(bool due) { textureRedrawDue_ = due; }
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const { return pixelWidth() / pixelHeight(); }

  // --- matrices (column-major, OpenGL clip depth; view space looks along +z) ---
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // --- conversions ---
  Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
  Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
  // z is the distance in front of the camera at which the point lies.
  Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
  // From the near plane through the point (z of the input is ignored).
  Ray ViewportPointToRay(const Vec2& viewportPoint) const;
  Ray ScreenPointToRay(const Vec2& screenPoint) const;

 private:
  // The view-space point at the viewport point and distance, through the usable lens.
  Vec3 ViewPointAt(const CameraLens& lens, float vx, float vy, float distance) const;

  CameraLens lens_;
  float depth_ = 0;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  std::uint32_t cullingMask_ = 0xffffffffu;
  LayerDistances layerCullDistances_{};
  TargetTexture targetTexture_;
  bool textureRedrawDue_ = true;
};

}  // namespace eng
