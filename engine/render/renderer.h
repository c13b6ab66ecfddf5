#pragma once
// Draws the world each frame in the render phase. First every enabled camera that has a target
// texture (the minimap) into its own texture; then the screen: the view of the scene's main
// camera, or of the window's free camera while there is none, at the quality's internal
// resolution and sample count; then, over it, the figures' labels, the floating numbers and the
// UI tree, and the overlay's own widgets.
//
// A picture holds the live mesh and figure renderers in the camera's culling mask whose bounds
// meet its view, the blob shadows, the see-through shapes, and the particles, lines and trails.
//
// It joins the world's frame when made and leaves it when destroyed; the world must outlive it.
// Everything here needs the window's GL context current.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/render/draw_batches.h"
#include "engine/render/effect_geometry.h"
#include "engine/render/effect_mesh.h"
#include "engine/render/gl_window.h"
#include "engine/render/instanced_mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_collector.h"
#include "engine/render/shader_program.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/video_textures.h"
#include "engine/render/view_camera.h"

namespace eng {

class Camera;
class ImGuiLayer;
class RenderScene;
class World;

struct RenderStats {
  CollectStats renderers;  // live renderers looked at and drawn, for the screen
  std::size_t instances = 0;
  std::size_t effectQuads = 0;
  std::size_t triangles = 0;  // of the scene's shapes, shadows and effects, every picture's
  std::size_t drawCalls = 0;
  std::size_t textureCameras = 0;      // pictures drawn into camera textures this frame
  std::size_t textureCamerasKept = 0;  // camera textures that kept last frame's picture
  std::size_t uiGraphics = 0;
  std::size_t overlayTriangles = 0;  // of the UI, labels and overlays, drawn through ImGui
  std::size_t overlayDrawCalls = 0;
  std::size_t uiDrawCalls = 0;    // of the UI tree alone, a part of overlayDrawCalls
  std::int64_t glyphBakes = 0;    // UI glyph bakes made since the start; a steady frame adds none
  std::int64_t glyphUploads = 0;  // uploads of the UI's glyph texture since the start
  std::int64_t glyphRepacks = 0;  // times its pages were packed afresh (and moved)
  std::size_t clipLabels = 0;     // figures' clip names drawn over them
  PixelSize sceneSize;            // the screen's internal resolution
};

// One picture's camera: matrices, eye, background and the layers it draws.
struct FrameView {
  Mat4 view;
  Mat4 projection;
  Vec3 eye;
  Color background;
  std::uint32_t layerMask = 0xffffffffu;
  std::array<float, 32> layerDistances{};  // per-layer draw distances, 0: none
  // Distance fog; an orthographic camera (the minimap, looking down from high above) has none,
  // or its height alone would fog the whole picture.
  bool fog = true;

  static FrameView Of(const ViewCamera& camera, float aspect);
  static FrameView Of(const Camera& camera);
};

class Renderer final : public System {
 public:
  // Null, with the reason in error, when a shader does not build.
  static std::unique_ptr<Renderer> Create(World& world, std::string& error);
  ~Renderer() override;

  // The window's framebuffer size; the scene is drawn at this times the render scale.
  void SetOutputSize(PixelSize size) { output_ = size; }
  PixelSize outputSize() const { return output_; }
  // ImGui display units per framebuffer pixel (below 1 on a high-density screen).
  void SetDisplayScale(float displayUnitsPerPixel) { displayScale_ = displayUnitsPerPixel; }
  // Used while the scene has no main camera.
  void SetFallbackCamera(const ViewCamera& camera) { fallback_ = camera; }
  // Labels, numbers and the UI go through it, and it ends its frame after the scene; null draws
  // none of them.
  void SetOverlay(ImGuiLayer* overlay) { overlay_ = overlay; }
  // Each figure's clip name and phase over its head: a developer's aid, off unless asked for.
  void SetClipLabels(bool on) { clipLabels_ = on; }

  void Render() override;

  const RenderStats& stats() const { return stats_; }
  // The GL texture a camera with a target texture drew into last; 0 when it has none.
  unsigned CameraTexture(const Camera& camera) const;
  // The same by the name of the camera's object, as UI sprites name it ("camera:Minimap").
  unsigned CameraTextureByName(std::string_view objectName) const;
  const VideoTextures& videoTextures() const { return videos_; }

 private:
  struct CameraTarget {
    ObjectHandle camera;
    RenderTarget target;
    bool used = false;
    bool hasPicture = false;  // the texture holds a picture drawn at its present size
    PixelSize refused;        // the size the driver would not make
  };

  explicit Renderer(World& world);
  bool Build(std::string& error);
  void ApplyQuality(const RenderScene& scene);
  void DrawTextureCameras(const RenderScene& scene);
  void DrawScreen(const RenderScene& scene);
  // Into the bound framebuffer, heightPixels tall.
  void DrawScene(const RenderScene& scene, const FrameView& view, int heightPixels,
                 CollectStats& stats);
  void DrawEffects(const RenderScene& scene, const FrameView& view, const Mat4& viewProjection);
  void DrawBatch(const std::vector<InstanceData>& batch, InstancedMesh& mesh);
  void DrawOverlay(const Mat4& viewProjection);
  void DrawLabels(const Mat4& viewProjection);
  void DrawFloatingNumbers(const Mat4& viewProjection);

  World& world_;
  PixelSize output_{1280, 720};
  float displayScale_ = 1;
  ViewCamera fallback_;
  ImGuiLayer* overlay_ = nullptr;

  ShaderProgram meshShader_;
  ShaderProgram shadowShader_;
  ShaderProgram effectShader_;
  InstancedMesh meshes_[kDrawMeshSlots];
  EffectMesh effectMesh_;
  unsigned blobTexture_ = 0;
  int blobSize_ = 0;
  RenderTarget target_;
  bool targetFailed_ = false;
  bool clipLabels_ = false;
  std::size_t qualityVersion_ = static_cast<std::size_t>(-1);
  std::vector<std::unique_ptr<CameraTarget>> cameraTargets_;

  DrawBatches batches_;
  EffectGeometry effects_;
  UiDrawer ui_;
  VideoTextures videos_;
  RenderStats stats_;
};

}  // namespace eng
