#include "engine/render/primitive_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/blob_texture.h"

namespace eng {
namespace {

class PrimitiveGeometry : public ::testing::TestWithParam<PrimitiveShape> {};

// Culling keeps a triangle only when it faces the viewer; a wrongly wound one makes a side of the
// shape vanish (or the inside show). Every triangle must face the way its normals point.
TEST_P(PrimitiveGeometry, TrianglesFaceOutwardAndStayInTheUnitBox) {
  const PrimitiveShape shape = GetParam();
  const MeshData mesh = BuildPrimitive(shape);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  const Vec3 extents = PrimitiveExtents(shape);
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_LE(std::fabs(v.position[axis]), extents[axis] + 1e-5f);
  }
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const Vec3 cross = Vec3::Cross(b.position - a.position, c.position - a.position);
    // Front faces wind so that the edges' cross product points back at the viewer's eye, which
    // is against the outward normal in this left-handed world.
    EXPECT_LT(Vec3::Dot(cross, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveGeometry,
                         ::testing::Values(PrimitiveShape::Box, PrimitiveShape::Sphere,
                                           PrimitiveShape::Cylinder, PrimitiveShape::Plane,
                                           PrimitiveShape::Quad));

TEST(PrimitiveGeometryShapes, ClosedShapesEncloseTheirVolume) {
  struct Case {
    PrimitiveShape shape;
    float volume;
    float tolerance;
  };
  // Divergence theorem: the sum of (a . (b x c)) / 6 over outward-facing triangles is the
  // volume, so a hole or a flipped face shows as a wrong number.
  const Case cases[] = {{PrimitiveShape::Box, 1, 1e-5f},
                        {PrimitiveShape::Sphere, 3.14159265f / 6, 0.03f},
                        {PrimitiveShape::Cylinder, 3.14159265f / 4, 0.02f}};
  for (const Case& c : cases) {
    const MeshData mesh = BuildPrimitive(c.shape);
    double volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3 a = mesh.vertices[mesh.indices[i]].position;
      const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      const Vec3 cc = mesh.vertices[mesh.indices[i + 2]].position;
      volume -= Vec3::Dot(a, Vec3::Cross(b, cc)) / 6.0;  // minus: our front winding is reversed
    }
    EXPECT_NEAR(volume, c.volume, c.tolerance) << static_cast<int>(c.shape);
  }
}

TEST(PrimitiveGeometryShapes, TheCapsuleHasNoMeshOfItsOwn) {
  EXPECT_TRUE(BuildPrimitive(PrimitiveShape::Capsule).indices.empty());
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
