// The box rule for roof zip edges: a closed loop of four edges at roof height, every corner 0.5 m
// inside the rim on both axes, in the order corner 1 (+x +z), 3 (-x +z), 2 (-x -z), 4 (+x -z).
#include "tools/citygen/roof_edges.h"

#include <gtest/gtest.h>

namespace citygen {
namespace {

using eng::Vec3;

struct BoxCase {
  const char* name;
  float box[5];  // x, z, sizeX, sizeZ, height
  Vec3 loop[4];  // the expected corners 1, 3, 2, 4, written out by hand
};

const BoxCase kCases[] = {
    // A 10 x 10 box gives a 9 x 9 loop.
    {"TenByTenAtOrigin",
     {0, 0, 10, 10, 20},
     {{4.5f, 20, 4.5f}, {-4.5f, 20, 4.5f}, {-4.5f, 20, -4.5f}, {4.5f, 20, -4.5f}}},
    {"OffCentreAndLong",
     {100, -50, 30, 12, 55},
     {{114.5f, 55, -44.5f}, {85.5f, 55, -44.5f}, {85.5f, 55, -55.5f}, {114.5f, 55, -55.5f}}},
    {"QuarterMetreCentre",
     {-276.25f, 7.75f, 38.5f, 23.5f, 12},
     {{-257.5f, 12, 19}, {-295, 12, 19}, {-295, 12, -3.5f}, {-257.5f, 12, -3.5f}}},
};

class BoxRoofEdgesTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxRoofEdgesTest, LoopsAroundTheTopInsideTheRim) {
  const BoxCase& c = GetParam();
  game::CityBuilding b;
  b.x = c.box[0];
  b.z = c.box[1];
  b.sizeX = c.box[2];
  b.sizeZ = c.box[3];
  b.height = c.box[4];
  const std::vector<game::ZipEdgeRecord> edges = BoxRoofEdges(b);
  ASSERT_EQ(edges.size(), 4u);
  const Vec3 loop[5] = {c.loop[0], c.loop[1], c.loop[2], c.loop[3], c.loop[0]};
  const Vec3 normals[4] = {Vec3::forward, Vec3::left, Vec3::back, Vec3::right};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Exact: every value is a multiple of a quarter metre.
    EXPECT_EQ(edges[i].a.x, loop[i].x);
    EXPECT_EQ(edges[i].a.y, loop[i].y);
    EXPECT_EQ(edges[i].a.z, loop[i].z);
    EXPECT_EQ(edges[i].b.x, loop[i + 1].x);
    EXPECT_EQ(edges[i].b.y, loop[i + 1].y);
    EXPECT_EQ(edges[i].b.z, loop[i + 1].z);
    EXPECT_EQ(edges[i].normal, normals[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxRoofEdgesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace citygen
