#pragma once
// The effects as camera-facing quads, rebuilt each frame into one vertex list: particles as
// billboards, line renderers and trails as ribbons that turn their flat side to the eye. Every
// quad samples the soft disc texture: particles across it (a round, soft dot), ribbons at its
// centre (solid), so one draw call serves them all. The list keeps its capacity between frames.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/vec3.h"

namespace eng {

class LineRenderer;
class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};
static_assert(sizeof(EffectVertex) == 36, "the vertex layout expects 9 packed floats");

class EffectGeometry {
 public:
  // For a camera with this world-to-view matrix, at eye. Clears the list.
  void Begin(const Mat4& view, const Vec3& eye);

  void AddParticles(const ParticleSystem& system);
  void AddLine(const LineRenderer& line);
  void AddTrail(const TrailRenderer& trail);

  const std::vector<EffectVertex>& vertices() const { return vertices_; }
  std::size_t quadCount() const { return vertices_.size() / 6; }

 private:
  // One stretch of ribbon from a to b, each end with its own width and colour.
  void Segment(const Vec3& a, const Vec3& b, float widthA, float widthB, const Color& colorA,
               const Color& colorB);
  void Push(const Vec3& p, float u, float v, const Color& c);

  Vec3 eye_;
  Vec3 right_ = Vec3::right;
  Vec3 up_ = Vec3::up;
  std::vector<EffectVertex> vertices_;
};

}  // namespace eng
