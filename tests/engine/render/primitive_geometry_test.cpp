#include "engine/render/primitive_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/blob_texture.h"
#include "engine/render_scene/primitive_shape.h"

namespace eng {
namespace {

struct MeshCase {
  DrawMesh mesh;
  int detail;
};

std::string Name(const MeshCase& c) {
  return std::to_string(static_cast<int>(c.mesh)) + " at level " + std::to_string(c.detail);
}

std::vector<MeshCase> AllMeshes() {
  std::vector<MeshCase> cases = {{DrawMesh::Box, 0}, {DrawMesh::Plane, 0}, {DrawMesh::Quad, 0}};
  for (DrawMesh mesh :
       {DrawMesh::Sphere, DrawMesh::Hemisphere, DrawMesh::Cylinder, DrawMesh::Tube}) {
    for (int detail = 0; detail < kDetailLevels; ++detail) cases.push_back({mesh, detail});
  }
  return cases;
}

// The box of the unit shape the mesh draws (a hemisphere is the top half of the sphere's).
Vec3 Extents(DrawMesh mesh) {
  return PrimitiveExtents(mesh == DrawMesh::Plane  ? PrimitiveShape::Plane
                          : mesh == DrawMesh::Quad ? PrimitiveShape::Quad
                                                   : PrimitiveShape::Box);
}

double Volume(const MeshData& mesh) {
  // Divergence theorem: the sum of (a . (b x c)) / 6 over outward-facing triangles is the
  // volume, so a hole or a flipped face shows as a wrong number.
  double volume = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    volume -= Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;  // minus: our front winding is reversed
  }
  return volume;
}

// Culling keeps a triangle only when it faces the viewer; a wrongly wound one makes a side of the
// shape vanish (or the inside show). Every triangle must face the way its normals point.
TEST(PrimitiveGeometry, TrianglesFaceOutwardAndStayInTheUnitBox) {
  for (const MeshCase& c : AllMeshes()) {
    SCOPED_TRACE(Name(c));
    const MeshData mesh = BuildDrawMesh(c.mesh, c.detail);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    const Vec3 extents = Extents(c.mesh);
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_LE(std::fabs(v.position[axis]), extents[axis] + 1e-5f);
      if (c.mesh == DrawMesh::Hemisphere) {
        EXPECT_GE(v.position.y, -1e-5f);
      }
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& cc = mesh.vertices[mesh.indices[i + 2]];
      const Vec3 cross = Vec3::Cross(b.position - a.position, cc.position - a.position);
      // Front faces wind so that the edges' cross product points back at the viewer's eye, which
      // is against the outward normal in this left-handed world.
      EXPECT_LT(Vec3::Dot(cross, a.normal + b.normal + cc.normal), 0) << "triangle " << i / 3;
    }
  }
}

TEST(PrimitiveGeometry, ClosedMeshesEncloseTheirVolumeAtEveryLevel) {
  constexpr double kPi = 3.14159265358979;
  double coarser = 0;
  for (int detail = kDetailLevels - 1; detail >= 0; --detail) {
    SCOPED_TRACE(detail);
    // An inscribed polygon of n sides holds n sin(2 pi / n) / (2 pi) of its circle's area.
    const double n = kRoundSegments[detail];
    const double polygon = n * std::sin(2 * kPi / n) / (2 * kPi);
    EXPECT_NEAR(Volume(BuildDrawMesh(DrawMesh::Cylinder, detail)), kPi / 4 * polygon, 1e-4);
    // Each finer sphere holds more of the ball, and never more than all of it.
    const double sphere = Volume(BuildDrawMesh(DrawMesh::Sphere, detail));
    EXPECT_GT(sphere, coarser);
    EXPECT_LT(sphere, kPi / 6);
    coarser = sphere;
  }
  EXPECT_NEAR(coarser, kPi / 6, 0.03);  // the finest
  // The coarsest is the octahedron through the six points of the unit box's faces.
  EXPECT_NEAR(Volume(BuildDrawMesh(DrawMesh::Sphere, kDetailLevels - 1)), 1.0 / 6, 1e-5);
  EXPECT_NEAR(Volume(BuildDrawMesh(DrawMesh::Box, 0)), 1, 1e-5);
}

// A capsule's parts meet without a crack only when a hemisphere's rim and a tube's rim of the
// same level are the same ring of points; and the hemisphere with its turned-over twin must be
// the whole sphere, which a capsule shorter than wide draws.
TEST(PrimitiveGeometry, HemisphereRimsMeetTheTubesAndTwoMakeTheSphere) {
  for (int detail = 0; detail < kDetailLevels; ++detail) {
    SCOPED_TRACE(detail);
    const MeshData cap = BuildDrawMesh(DrawMesh::Hemisphere, detail);
    const MeshData tube = BuildDrawMesh(DrawMesh::Tube, detail);
    std::vector<Vec3> rim, tubeTop;
    for (const MeshVertex& v : cap.vertices)
      if (std::fabs(v.position.y) < 1e-5f) rim.push_back(v.position);
    for (const MeshVertex& v : tube.vertices)
      if (v.position.y > 0.49f) tubeTop.push_back(v.position - Vec3{0, 0.5f, 0});
    ASSERT_EQ(rim.size(), tubeTop.size());
    for (std::size_t i = 0; i < rim.size(); ++i)
      EXPECT_NEAR((rim[i] - tubeTop[i]).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR(2 * Volume(cap), Volume(BuildDrawMesh(DrawMesh::Sphere, detail)), 1e-5);
    EXPECT_EQ(2 * cap.indices.size(), BuildDrawMesh(DrawMesh::Sphere, detail).indices.size());
  }
}

TEST(PrimitiveGeometry, CoarserLevelsHaveFewerTriangles) {
  for (DrawMesh mesh :
       {DrawMesh::Sphere, DrawMesh::Hemisphere, DrawMesh::Cylinder, DrawMesh::Tube}) {
    for (int detail = 1; detail < kDetailLevels; ++detail) {
      EXPECT_LT(BuildDrawMesh(mesh, detail).indices.size(),
                BuildDrawMesh(mesh, detail - 1).indices.size())
          << static_cast<int>(mesh) << " at " << detail;
    }
  }
  // Out of range reads as the nearest level there is.
  EXPECT_EQ(BuildDrawMesh(DrawMesh::Sphere, 99).indices.size(),
            BuildDrawMesh(DrawMesh::Sphere, kDetailLevels - 1).indices.size());
  EXPECT_EQ(BuildDrawMesh(DrawMesh::Sphere, -3).indices.size(),
            BuildDrawMesh(DrawMesh::Sphere, 0).indices.size());
}

TEST(BlobTexture, SizeHalvesWithEachDroppedLevelDownToAFloor) {
  const std::pair<int, int> cases[] = {{0, 256}, {1, 128}, {2, 64},  {4, 16},
                                       {5, 8},   {30, 8},  {-2, 256}};
  for (const auto& [drop, size] : cases) EXPECT_EQ(BlobTextureSize(drop), size) << drop;
}

TEST(BlobTexture, DarkestAtTheCentreAndClearAtTheRim) {
  for (int size : {8, 64}) {
    const auto pixels = BlobTexturePixels(size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * size + x)]; };
    EXPECT_GT(at(size / 2, size / 2), 200) << size;
    EXPECT_EQ(at(0, 0), 0) << size;
    EXPECT_LT(at(size - 1, size / 2), 30) << size;
    for (int x = size / 2; x + 1 < size; ++x) EXPECT_GE(at(x, size / 2), at(x + 1, size / 2));
  }
}

}  // namespace
}  // namespace eng
