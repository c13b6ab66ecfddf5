#include "engine/render/effect_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"

namespace eng {

namespace {

// Where ribbons sample the disc: its solid middle.
constexpr float kSolid = 0.5f;

}  // namespace

void EffectGeometry::Begin(const Mat4& view, const Vec3& eye) {
  vertices_.clear();
  eye_ = eye;
  // The view matrix's rows are the camera's own axes in the world.
  right_ = Vec3{view.m[0], view.m[4], view.m[8]}.Normalized();
  up_ = Vec3{view.m[1], view.m[5], view.m[9]}.Normalized();
  if (right_ == Vec3::zero) right_ = Vec3::right;
  if (up_ == Vec3::zero) up_ = Vec3::up;
}

void EffectGeometry::Push(const Vec3& p, float u, float v, const Color& c) {
  vertices_.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

void EffectGeometry::AddParticles(const ParticleSystem& system) {
  const Mat4 toWorld = system.simulationToWorld();
  for (const Particle& particle : system.particles()) {
    if (!(particle.size > 0) || particle.color.a <= 0) continue;
    const Vec3 c = toWorld.MultiplyPoint3x4(particle.position);
    const Vec3 r = right_ * (particle.size * 0.5f);
    const Vec3 u = up_ * (particle.size * 0.5f);
    const Color& col = particle.color;
    Push(c - r - u, 0, 0, col);
    Push(c + r - u, 1, 0, col);
    Push(c + r + u, 1, 1, col);
    Push(c - r - u, 0, 0, col);
    Push(c + r + u, 1, 1, col);
    Push(c - r + u, 0, 1, col);
  }
}

void EffectGeometry::Segment(const Vec3& a, const Vec3& b, float widthA, float widthB,
                             const Color& colorA, const Color& colorB) {
  const Vec3 along = b - a;
  // Across the segment and across the line of sight, so the ribbon shows its face to the eye.
  Vec3 side = Vec3::Cross(along, (a + b) * 0.5f - eye_).Normalized();
  if (side == Vec3::zero) side = up_;
  const Vec3 ha = side * (widthA * 0.5f);
  const Vec3 hb = side * (widthB * 0.5f);
  Push(a - ha, kSolid, kSolid, colorA);
  Push(b - hb, kSolid, kSolid, colorB);
  Push(b + hb, kSolid, kSolid, colorB);
  Push(a - ha, kSolid, kSolid, colorA);
  Push(b + hb, kSolid, kSolid, colorB);
  Push(a + ha, kSolid, kSolid, colorA);
}

void EffectGeometry::AddLine(const LineRenderer& line) {
  const int n = line.positionCount();
  if (n < 2) return;
  Vec3 previous = line.WorldPosition(0);
  for (int i = 1; i < n; ++i) {
    const Vec3 next = line.WorldPosition(i);
    // Width and colour run from start to end by point, as the line's own ends are set.
    const float t0 = static_cast<float>(i - 1) / static_cast<float>(n - 1);
    const float t1 = static_cast<float>(i) / static_cast<float>(n - 1);
    Segment(previous, next, std::lerp(line.startWidth(), line.endWidth(), t0),
            std::lerp(line.startWidth(), line.endWidth(), t1),
            Color::Lerp(line.startColor(), line.endColor(), t0),
            Color::Lerp(line.startColor(), line.endColor(), t1));
    previous = next;
  }
}

void EffectGeometry::AddTrail(const TrailRenderer& trail) {
  const int n = trail.positionCount();
  if (n < 1) return;
  const float life = trail.time() > 1e-4f ? trail.time() : 1e-4f;
  // By age: the head has the start width and colour, a point about to expire the end ones.
  auto width = [&](float age) {
    return std::lerp(trail.startWidth(), trail.endWidth(), std::clamp(age / life, 0.0f, 1.0f));
  };
  auto color = [&](float age) {
    return Color::Lerp(trail.startColor(), trail.endColor(), std::clamp(age / life, 0.0f, 1.0f));
  };
  for (int i = 0; i + 1 < n; ++i) {
    const float ageA = trail.PointAge(i);
    const float ageB = trail.PointAge(i + 1);
    Segment(trail.GetPosition(i), trail.GetPosition(i + 1), width(ageA), width(ageB), color(ageA),
            color(ageB));
  }
  // The last laid point to where the object is now.
  const float newest = trail.PointAge(n - 1);
  Segment(trail.GetPosition(n - 1), trail.headPosition(), width(newest), width(0), color(newest),
          color(0));
}

}  // namespace eng
