/*
 * Turns the world into pictures once per Render call. Quality changes are applied first, then
 * cameras with textures are drawn, then the screen, so the UI can show camera pictures made in the
 * same frame. Both paths go through DrawScene, which refills the shared batches_ for one view and
 * draws solids, shadows, see-through shapes and effects in that order. The overlay comes last, at
 * the window's own resolution, and takes its labels from the batches the screen left behind. The
 * counters in stats_ are cleared at the start of Render and filled along the way.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/floating_numbers/floating_numbers.h"
#include "engine/fx/fx_system.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/math/frustum.h"
#include "engine/render/blob_texture.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/primitive_geometry.h"
#include "engine/render/scene_shaders.h"
#include "engine/render_scene/render_scene.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

constexpr DrawMesh kMeshes[] = {DrawMesh::Box,      DrawMesh::Sphere, DrawMesh::Hemisphere,
                                DrawMesh::Cylinder, DrawMesh::Tube,   DrawMesh::Plane,
                                DrawMesh::Quad};
// Floating numbers of size 1 are this tall on a 720-pixel-high screen.
constexpr float kFloatingNumberPixels = 30;

void SetVec3(int location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
void SetRgb(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// start, 1 / (end - start), on: what the scene shaders read. A view without fog (a map seen from
// high above) turns it off.
Vec3 FogUniform(const Environment& env, const FrameView& view) {
  // Fog from 50 to 150 gives 0.01. Distances that meet or are swapped would divide by zero or turn
  // negative, so they get 1e6, a very steep ramp, instead.
  const float range = env.fogEndDistance - env.fogStartDistance;
  const float inverse = range > 1e-4f ? 1.0f / range : 1e6f;
  return {env.fogStartDistance, inverse, env.fog && view.fog ? 1.0f : 0.0f};
}

bool InMask(const Component& c, std::uint32_t mask) {
  const int layer = c.gameObject().layer();
  // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
  // count, is undefined. Layer 5 is bit value 32.
  return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

// Where a world point lands in ImGui's display units; false behind the eye.
bool Project(const Mat4& viewProjection, const Vec3& p, ImVec2 display, ImVec2& out) {
  const Vec4 clip = viewProjection * Vec4{p.x, p.y, p.z, 1};
  if (clip.w <= 1e-4f) return false;
  // y is flipped, as ImGui counts down from the top. On a 1280x720 display, clip x/w and y/w of
  // 0.5 land at (960, 180). Points beyond the sides still return true, with coordinates off the
  // display.
  out = {(clip.x / clip.w * 0.5f + 0.5f) * display.x, (0.5f - clip.y / clip.w * 0.5f) * display.y};
  return true;
}

}  // namespace

FrameView FrameView::Of(const ViewCamera& camera, float aspect) {
  return {camera.ViewMatrix(), camera.ProjectionMatrix(aspect), camera.position, camera.background,
          0xffffffffu};
}

FrameView FrameView::Of(const Camera& camera) {
  // The values follow the order of FrameView's fields; the last one is fog.
  return {camera.worldToCameraMatrix(), camera.projectionMatrix(), camera.transform().position(),
          camera.backgroundColor(),     camera.cullingMask(),      camera.layerCullDistances(),
          !camera.orthographic()};
}

std::unique_ptr<Renderer> Renderer::Create(World& world, std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer(world));
  if (!r->Build(error)) return nullptr;
  // Joined last, so the world never gets a renderer whose shaders failed.
  world.AddSystem(*r);
  return r;
}

Renderer::Renderer(World& world) : world_(world) {
  // The callback keeps this, so the renderer must stay where it was made; names are looked up when
  // ui_ asks, not now.
  ui_.SetVideoTextures([this](std::string_view name) { return videos_.ByName(name); });
}

Renderer::~Renderer() {
  world_.RemoveSystem(*this);
  if (blobTexture_) glDeleteTextures(1, &blobTexture_);
}

bool Renderer::Build(std::string& error) {
  if (!meshShader_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
  if (!shadowShader_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) {
    return false;
  }
  if (!effectShader_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error)) {
    return false;
  }
  for (DrawMesh mesh : kMeshes) {
    for (int detail = 0; detail < (IsRound(mesh) ? kDetailLevels : 1); ++detail) {
      meshes_[DrawMeshSlot(mesh, detail)].Upload(BuildDrawMesh(mesh, detail));
    }
  }
  // Makes just the name; ApplyQuality supplies the pixels once Render runs.
  glGenTextures(1, &blobTexture_);
  return true;
}

void Renderer::ApplyQuality(const RenderScene& scene) {
  if (scene.qualityVersion() == qualityVersion_) return;
  qualityVersion_ = scene.qualityVersion();
  targetFailed_ = false;
  const int size = BlobTextureSize(scene.quality().textureDetailDrop);
  if (size == blobSize_) return;
  blobSize_ = size;
  const std::vector<std::uint8_t> pixels = BlobTexturePixels(size);
  glBindTexture(GL_TEXTURE_2D, blobTexture_);
  // Rows are size bytes long, one per pixel; GL's default of 4-byte row alignment would expect
  // padding for sizes not divisible by 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Render() {
  const RenderScene& scene = world_.Service<RenderScene>();
  ApplyQuality(scene);
  stats_ = {};
  DrawTextureCameras(scene);
  DrawScreen(scene);
}

unsigned Renderer::CameraTexture(const Camera& camera) const {
  for (const auto& t : cameraTargets_) {
    if (t->camera == camera.handle()) return t->target.colorTexture();
  }
  return 0;
}

unsigned Renderer::CameraTextureByName(std::string_view objectName) const {
  const CameraSystem* cameras = world_.FindService<CameraSystem>();
  if (!cameras) return 0;
  for (const Camera* camera : cameras->cameras()) {
    if (camera->gameObject().name() == objectName && camera->targetTexture().active()) {
      return CameraTexture(*camera);
    }
  }
  return 0;
}

void Renderer::DrawTextureCameras(const RenderScene& scene) {
  // Mark and sweep: entries for cameras met below are marked again, and the rest are erased at the
  // end, which frees their GL objects.
  for (auto& t : cameraTargets_) t->used = false;
  if (const CameraSystem* cameras = world_.FindService<CameraSystem>()) {
    for (const Camera* camera : cameras->cameras()) {
      const TargetTexture& size = camera->targetTexture();
      if (!size.active()) continue;
      auto it = std::find_if(cameraTargets_.begin(), cameraTargets_.end(),
                             [&](const auto& t) { return t->camera == camera->handle(); });
      if (it == cameraTargets_.end()) {
        // Held by pointer because RenderTarget can be neither copied nor moved.
        cameraTargets_.push_back(std::make_unique<CameraTarget>());
        it = cameraTargets_.end() - 1;
        (*it)->camera = camera->handle();
      }
      CameraTarget& t = **it;
      // Set before any continue below, or a refused or kept target would be erased at the end and
      // forgotten.
      t.used = true;
      // A size the driver refused is not tried again every frame, only once it changes.
      if (t.refused.width == size.width && t.refused.height == size.height) continue;
      const bool sameSize = t.target.width() == size.width && t.target.height() == size.height;
      // A resize discards the picture, so the camera draws now even if no redraw is due.
      if (!sameSize) t.hasPicture = false;
      if (t.hasPicture && !camera->textureRedrawDue()) {
        ++stats_.textureCamerasKept;
        continue;
      }
      std::string error;
      // With 0 samples the target draws straight into its texture, so no Resolve follows.
      if (!t.target.Ensure(size.width, size.height, 0, error)) {
        Log::Warning("camera \"" + camera->gameObject().name() + "\" draws nothing: " + error);
        t.refused = {size.width, size.height};
        continue;
      }
      t.hasPicture = true;
      t.target.Bind();
      const FrameView view = FrameView::Of(*camera);
      // The renderer counts in stats_ are for the screen, so this picture's are dropped; its
      // instances, triangles and draw calls still add up.
      CollectStats ignored;
      DrawScene(scene, view, size.height, ignored);
      ++stats_.textureCameras;
    }
  }
  // Cameras gone or no longer drawing into a texture give theirs back.
  std::erase_if(cameraTargets_, [](const auto& t) { return !t->used; });
}

void Renderer::DrawScreen(const RenderScene& scene) {
  const RenderQuality& quality = scene.quality();
  const int outW = std::max(output_.width, 1);
  const int outH = std::max(output_.height, 1);
  // 1280x720 at a scale of 0.75 becomes 960x540; a tiny window still gets at least one pixel.
  const int w = std::max(1, static_cast<int>(std::lround(outW * quality.renderScale)));
  const int h = std::max(1, static_cast<int>(std::lround(outH * quality.renderScale)));

  // Compares pixels rather than the scale, so a scale that rounds to the same size also skips the
  // offscreen target.
  bool direct = w == outW && h == outH && quality.msaaSamples == 0;
  if (!direct && !targetFailed_) {
    std::string error;
    if (!target_.Ensure(w, h, quality.msaaSamples, error)) {
      Log::Warning("drawing at the window's own resolution: " + error);
      // Remembered until the quality version changes, or Ensure would be retried and the warning
      // logged every frame.
      targetFailed_ = true;
    }
  }
  direct = direct || targetFailed_;
  if (direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outW, outH);
  } else {
    target_.Bind();
  }
  stats_.sceneSize = direct ? PixelSize{outW, outH} : PixelSize{w, h};

  // A main camera that draws into a texture isn't used for the screen; the fallback view takes
  // over, shaped to the window's aspect.
  const Camera* main = Camera::main(world_);
  const FrameView view =
      main && !main->targetTexture().active()
          ? FrameView::Of(*main)
          : FrameView::Of(fallback_, static_cast<float>(outW) / static_cast<float>(outH));
  // DrawLabels reads batches_ afterwards, so this must be the last scene drawn in the frame.
  DrawScene(scene, view, stats_.sceneSize.height, stats_.renderers);

  if (!direct) {
    target_.Resolve();
    target_.BlitTo(0, outW, outH);
  }
  // Bind set the viewport to the internal size; the overlay needs the window's.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, outW, outH);
  DrawOverlay(view.projection * view.view);
}

void Renderer::DrawScene(const RenderScene& scene, const FrameView& view, int heightPixels,
                         CollectStats& stats) {
  const Mat4 viewProjection = view.projection * view.view;
  batches_.Clear();
  const Frustum volume = Frustum::FromViewProjection(viewProjection);
  batches_.SetDetailView(DetailView::Of(view.eye, view.view, view.projection, heightPixels));
  batches_.CullTo(volume);
  const LayerCull cull{view.layerMask, view.eye, view.layerDistances};
  CollectScene(scene, volume, cull, batches_, stats);
  batches_.SortForView(view.eye);
  stats_.instances += batches_.shapeInstanceCount();

  glClearColor(view.background.r, view.background.g, view.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const Environment& env = scene.environment();
  Vec3 toSun = -env.sunDirection.Normalized();
  // A zero sun direction has no opposite; light then comes from straight overhead.
  if (toSun == Vec3::zero) toSun = Vec3::up;
  const Vec3 fog = FogUniform(env, view);

  // Set afresh for each picture: the end of this method turns depth testing and culling off, and
  // the overlay draws between frames.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  meshShader_.Use();
  glUniformMatrix4fv(meshShader_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
  SetVec3(meshShader_.Uniform("uEye"), view.eye);
  SetVec3(meshShader_.Uniform("uToSun"), toSun);
  SetRgb(meshShader_.Uniform("uSunColor"), env.sunColor);
  SetRgb(meshShader_.Uniform("uAmbient"), env.ambientLight);
  SetRgb(meshShader_.Uniform("uFogColor"), env.fogColor);
  SetVec3(meshShader_.Uniform("uFog"), fog);
  for (int slot = 0; slot < kDrawMeshSlots; ++slot)
    DrawBatch(batches_.solidSlot(slot), meshes_[slot]);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // From here on shapes are tested against the solids' depth but leave none of their own.
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  // Stays bound on unit 0 for the effects too, whose shader reads it as uBlob.
  glBindTexture(GL_TEXTURE_2D, blobTexture_);
  if (!batches_.shadows().empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly toward the viewer, so they win the depth test against ground in
    // the same plane and don't flicker.
    glPolygonOffset(-1, -1);
    shadowShader_.Use();
    glUniformMatrix4fv(shadowShader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       viewProjection.Data());
    SetVec3(shadowShader_.Uniform("uEye"), view.eye);
    SetVec3(shadowShader_.Uniform("uFog"), fog);
    glUniform1i(shadowShader_.Uniform("uBlob"), 0);
    DrawBatch(batches_.shadows(), meshes_[DrawMeshSlot(DrawMesh::Plane, 0)]);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Uniforms belong to the program, so those set before the solids still hold.
    meshShader_.Use();
  }
  // See-through shapes after everything solid, farthest first, without hiding one another.
  for (int slot = 0; slot < kDrawMeshSlots; ++slot) {
    DrawBatch(batches_.transparentSlot(slot), meshes_[slot]);
  }
  glDisable(GL_CULL_FACE);  // ribbons and billboards show both faces
  DrawEffects(scene, view, viewProjection);
  // glClear obeys the depth mask; left off, the next picture would start with this one's depths.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::DrawEffects(const RenderScene& scene, const FrameView& view,
                           const Mat4& viewProjection) {
  const FxSystem* fx = FxSystem::For(world_);
  if (!fx) return;
  // Rebuilt for each picture, since Begin takes that picture's view and eye. Blending, the depth
  // mask and the blob texture are expected as DrawScene left them.
  effects_.Begin(view.view, view.eye);
  for (const ParticleSystem* p : fx->particleSystems()) {
    if (InMask(*p, view.layerMask)) effects_.AddParticles(*p);
  }
  for (const LineRenderer* l : fx->lineRenderers()) {
    if (InMask(*l, view.layerMask)) effects_.AddLine(*l);
  }
  for (const TrailRenderer* t : fx->trailRenderers()) {
    if (InMask(*t, view.layerMask)) effects_.AddTrail(*t);
  }
  if (effects_.vertices().empty()) return;
  stats_.effectQuads += effects_.quadCount();
  const Environment& env = scene.environment();
  effectShader_.Use();
  glUniformMatrix4fv(effectShader_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
  SetVec3(effectShader_.Uniform("uEye"), view.eye);
  SetRgb(effectShader_.Uniform("uFogColor"), env.fogColor);
  SetVec3(effectShader_.Uniform("uFog"), FogUniform(env, view));
  glUniform1i(effectShader_.Uniform("uBlob"), 0);
  effectMesh_.Draw(effects_.vertices());
  stats_.triangles += 2 * effects_.quadCount();
  ++stats_.drawCalls;
}

void Renderer::DrawBatch(const std::vector<InstanceData>& batch, InstancedMesh& mesh) {
  if (batch.empty()) return;
  mesh.Draw(batch);
  // 200 boxes of 12 triangles count as 2400 triangles and one draw call.
  stats_.triangles += batch.size() * mesh.triangleCount();
  ++stats_.drawCalls;
}

void Renderer::DrawOverlay(const Mat4& viewProjection) {
  // The drawing below adds to ImGui's lists, which need an open frame; EndFrame closes it.
  if (!overlay_ || !overlay_->inFrame()) return;
  DrawLabels(viewProjection);
  DrawFloatingNumbers(viewProjection);
  ImDrawList* uiList = nullptr;
  if (const UiSystem* ui = UiSystem::Find(world_)) {
    // Comes before ui_.Draw, which can ask for videos by name through the constructor's callback.
    videos_.Update(world_);
    const Vec2 screen{static_cast<float>(output_.width), static_cast<float>(output_.height)};
    uiList = &ui_.Draw(*ui, screen, displayScale_,
                       [this](std::string_view name) { return CameraTextureByName(name); });
    stats_.uiGraphics = ui_.drawnCount();
    stats_.uiDrawCalls = ui_.drawCalls();
    // Running totals kept by the atlas, so they survive the reset of stats_ and are copied, not
    // added.
    stats_.glyphBakes = ui_.fontAtlas().bakesDone();
    stats_.glyphUploads = ui_.fontAtlas().uploadsDone();
    stats_.glyphRepacks = ui_.fontAtlas().pages().repacks();
  }
  overlay_->EndFrame(uiList);
  stats_.overlayTriangles = overlay_->lastTriangles();
  stats_.overlayDrawCalls = overlay_->lastDrawCalls();
}

void Renderer::DrawLabels(const Mat4& viewProjection) {
  if (!clipLabels_ || batches_.labels().empty()) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  char text[96];
  for (const FigureLabel& label : batches_.labels()) {
    ImVec2 at;
    if (!Project(viewProjection, label.position, display, at)) continue;
    // clip is read by length rather than to a terminator, and at most 64 of its characters are
    // used, which leaves room for the phase in the 96-byte buffer.
    const int n = std::snprintf(text, sizeof text, "%.*s %.2f",
                                static_cast<int>(std::min<std::size_t>(label.clip.size(), 64)),
                                label.clip.data(), static_cast<double>(label.phase));
    if (n <= 0) continue;
    const ImVec2 size = ImGui::CalcTextSize(text);
    const ImVec2 corner{at.x - size.x * 0.5f, at.y - size.y};
    // Five units below the text make room for the bar, which sits 1 to 3 units under it.
    draw->AddRectFilled({corner.x - 3, corner.y - 2},
                        {corner.x + size.x + 3, corner.y + size.y + 5}, IM_COL32(0, 0, 0, 140), 3);
    draw->AddText(corner, IM_COL32(255, 255, 255, 230), text);
    ++stats_.clipLabels;
    // The phase as a bar under the name.
    const float bar = std::clamp(label.phase, 0.0f, 1.0f) * size.x;
    // A phase of 0.25 under text 80 units wide draws 20 units.
    draw->AddRectFilled({corner.x, corner.y + size.y + 1}, {corner.x + bar, corner.y + size.y + 3},
                        IM_COL32(255, 210, 80, 230));
  }
}

void Renderer::DrawFloatingNumbers(const Mat4& viewProjection) {
  const FloatingNumbers* numbers = world_.FindService<FloatingNumbers>();
  if (!numbers || numbers->liveCount() == 0) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImFont* font = ImGui::GetFont();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // In display units: a height of 1080 gives 45 for size 1.
  const float pixels = kFloatingNumberPixels * display.y / 720.0f;
  for (int i = 0; i < numbers->liveCount(); ++i) {
    const FloatingNumber& n = numbers->live(i);
    ImVec2 at;
    if (n.alpha() <= 0 || !Project(viewProjection, n.position(), display, at)) continue;
    const float size = std::max(4.0f, pixels * n.size());
    const std::string& text = n.text();
    const ImVec2 extent =
        font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
    const Color c = n.color();
    // The colour's alpha times the number's: 1 and 0.5 give 0.5, and a dark edge of 80 out of 255.
    const float a = std::clamp(c.a * n.alpha(), 0.0f, 1.0f);
    const ImVec2 corner{at.x - extent.x * 0.5f, at.y - extent.y * 0.5f};
    // A dark edge keeps light numbers readable over a light sky.
    draw->AddText(font, size, {corner.x + 2, corner.y + 2},
                  IM_COL32(0, 0, 0, static_cast<int>(a * 160)), text.data(),
                  text.data() + text.size());
    draw->AddText(font, size, corner, ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, a)), text.data(),
                  text.data() + text.size());
  }
}

}  // namespace eng
