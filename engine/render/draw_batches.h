#pragma once
// One frame's draw work, grouped so that each mesh is drawn once for all its copies (instancing):
// per mesh and detail level (see draw_mesh.h), the solid copies and the see-through ones; the blob
// shadows; the figures' labels. Clearing keeps the buffers' capacity, so a steady scene allocates
// nothing per frame.
//
// A capsule has no mesh of its own: it is a tube body between two hemispheres, so its ends stay
// round however it is stretched. Its three parts share one detail level, so their rims meet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/frustum.h"
#include "engine/math/mat4.h"
#include "engine/math/vec3.h"
#include "engine/render/draw_mesh.h"
#include "engine/render_scene/primitive_shape.h"

namespace eng {

// Above this world height a copy is drawn whole: no fill line cuts it.
inline constexpr float kNoFillLine = 1e30f;

// What the GPU reads per copy: the unit shape to world, column by column, the colour, and the
// fill line (x: the world height above which nothing of the copy is drawn; the rest unused).
struct InstanceData {
  std::array<float, 16> model;
  std::array<float, 4> color;
  std::array<float, 4> fill{kNoFillLine, 0, 0, 0};
};
static_assert(sizeof(InstanceData) == 96, "the vertex layout expects 24 packed floats");

struct FigureLabel {
  Vec3 position;          // world point above the head
  std::string_view clip;  // the clip table's name, which lives for the run
  float phase = 0;
};

class DrawBatches {
 public:
  // See-through from this alpha down: drawn after the solid shapes, blended.
  static constexpr float kSolidAlpha = 0.999f;

  // Clears the batches; the detail view and the culling volume stay.
  void Clear();
  // The picture the round copies' detail levels are chosen for from now on; the default view
  // draws them all at the finest level.
  void SetDetailView(const DetailView& view) { detailView_ = view; }
  // From now on a copy whose bounding sphere lies wholly outside this view volume is left out, so
  // that a figure half off the screen draws only the parts on it. Without one every copy stays.
  void CullTo(const Frustum& view) { cull_ = view; }
  void StopCulling() { cull_.reset(); }

  // The shape's unit box stretched to size, then placed (see primitive_shape.h).
  void AddShape(PrimitiveShape shape, const Mat4& placement, const Vec3& size, const Color& color);
  // The shapes added from now on are drawn only up to this world height (a renderer's fill
  // value), until the line is cleared. Clear() clears it too.
  void SetFillLine(float worldHeight) { fillLine_ = worldHeight; }
  void ClearFillLine() { fillLine_ = kNoFillLine; }
  float fillLine() const { return fillLine_; }
  // A dark disc of this radius flat on the ground at point; strength is its darkness at the
  // centre, 0..1.
  void AddShadow(const Vec3& groundPoint, float radius, float strength);
  void AddLabel(const FigureLabel& label) { labels_.push_back(label); }

  // Orders each batch for a camera at eye: solid copies nearest first, so the depth test spares
  // the shading of what they hide; see-through ones farthest first, so they blend correctly.
  void SortForView(const Vec3& eye);

  const std::vector<InstanceData>& solid(DrawMesh mesh, int detail = 0) const {
    return solid_[static_cast<std::size_t>(DrawMeshSlot(mesh, detail))];
  }
  const std::vector<InstanceData>& transparent(DrawMesh mesh, int detail = 0) const {
    return transparent_[static_cast<std::size_t>(DrawMeshSlot(mesh, detail))];
  }
  // By slot, 0..kDrawMeshSlots-1 (checked).
  const std::vector<InstanceData>& solidSlot(int slot) const { return solid_.at(Slot(slot)); }
  const std::vector<InstanceData>& transparentSlot(int slot) const {
    return transparent_.at(Slot(slot));
  }
  const std::vector<InstanceData>& shadows() const { return shadows_; }
  const std::vector<FigureLabel>& labels() const { return labels_; }
  // Copies of every mesh, solid and see-through, shadows not included.
  std::size_t shapeInstanceCount() const;

 private:
  static std::size_t Slot(int slot) { return static_cast<std::size_t>(slot); }
  void AddCapsule(const Mat4& placement, const Vec3& size, const Color& color);
  // The level of a round copy with this unit-shape-to-world matrix, and its circle's radius.
  int DetailOf(const Mat4& model, float radius) const;
  void Push(DrawMesh mesh, int detail, const Mat4& model, const Color& color);
  void Sort(std::vector<InstanceData>& batch, const Vec3& eye, bool nearestFirst);

  std::array<std::vector<InstanceData>, kDrawMeshSlots> solid_;
  std::array<std::vector<InstanceData>, kDrawMeshSlots> transparent_;
  DetailView detailView_;
  std::optional<Frustum> cull_;
  std::vector<InstanceData> shadows_;
  std::vector<FigureLabel> labels_;
  float fillLine_ = kNoFillLine;
  // Scratch of the sort, kept between frames.
  std::vector<std::pair<float, std::uint32_t>> order_;
  std::vector<InstanceData> sorted_;
};

}  // namespace eng
