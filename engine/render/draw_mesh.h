#pragma once
// The meshes the frame's copies are drawn with. The box, plane and quad are their shapes' own.
// The round ones come in detail levels, finest first, and each copy takes the coarsest level whose
// surface lies within three quarters of a pixel of the true one where it shows: a fingertip across
// the street is a few pixels wide and needs a handful of triangles, not hundreds. A capsule
// is an open tube between two hemispheres; the tube's flat ends would only lie hidden inside
// them, and so would the inner halves of whole spheres.
#include <cstdint>

#include "engine/math/mat4.h"
#include "engine/math/vec3.h"

namespace eng {

enum class DrawMesh : std::uint8_t { Box, Plane, Quad, Sphere, Hemisphere, Cylinder, Tube };

inline constexpr int kDetailLevels = 6;
// Segments round the circle at each level, and a sphere's rings pole to pole: an even number, so
// that a hemisphere ends on its equator, where a tube of the same level ends.
inline constexpr int kRoundSegments[kDetailLevels] = {20, 16, 12, 8, 6, 4};
inline constexpr int kSphereRings[kDetailLevels] = {12, 10, 8, 6, 4, 2};
// One slot a mesh and level, numbered in the order they are drawn; the flat and boxy meshes have
// one level only.
inline constexpr int kDrawMeshSlots = 3 + 4 * kDetailLevels;

bool IsRound(DrawMesh mesh);
// The slot of a mesh at a level; the level is clamped to 0..kDetailLevels-1, and ignored for the
// meshes that have one only.
int DrawMeshSlot(DrawMesh mesh, int detail);

// What a picture's detail levels are chosen from: its eye and view direction, and how many pixels
// one metre spans, at a depth of one metre in a perspective view or anywhere in an orthographic
// one. Zero pixels draws every copy at the finest level.
struct DetailView {
  Vec3 eye;
  Vec3 forward{0, 0, 1};
  float pixelsPerMetre = 0;
  bool orthographic = false;

  // From a camera's eye, its world-to-view and projection matrices and the picture's height in
  // pixels.
  static DetailView Of(const Vec3& eye, const Mat4& view, const Mat4& projection, int heightPixels);
};

// The level for a round copy centred at centre whose circle has this radius and which lies wholly
// within reach of its centre. A copy reaching the eye's depth is drawn finest.
int DetailLevel(const DetailView& view, const Vec3& centre, float radius, float reach);

}  // namespace eng
