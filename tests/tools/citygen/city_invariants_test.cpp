// What every generated city must hold, checked over several seeds, and that the checked-in city
// is exactly what the generator makes from its seed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/json_file.h"
#include "game/city/city_data.h"
#include "tools/citygen/city_generator.h"
#include "tools/citygen/city_layout.h"
#include "tools/citygen/city_writer.h"

namespace citygen {
namespace {

using eng::Vec3;
using game::CityData;
using game::GroundRect;

bool OnAny(const std::vector<GroundRect>& rects, float x, float z) {
  for (const GroundRect& r : rects) {
    if (r.Contains(x, z)) return true;
  }
  return false;
}

// Every half metre of the segment lies on one of the rectangles.
bool SegmentOnAny(const std::vector<GroundRect>& rects, const Vec3& a, const Vec3& b) {
  // A leg of 3.2 m gives ceil(6.4) = 7 steps and so 8 samples, both ends included, never more than
  // half a metre apart. The minimum of one step keeps a zero-length leg from dividing by zero.
  // Samples may lie on different rectangles, so a leg can cross from one to the next.
  const int steps = std::max(1, static_cast<int>(std::ceil(Vec3::Distance(a, b) / 0.5f)));
  for (int i = 0; i <= steps; ++i) {
    const Vec3 p = Vec3::LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(steps));
    if (!OnAny(rects, p.x, p.z)) return false;
  }
  return true;
}

// Twice the signed area: positive for a counter-clockwise loop seen from above.
float LoopArea(const game::WaypointLoop& loop) {
  // The shoelace sum over x and z. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 =
  // 2, twice its area; walked the other way it gives -2.
  float area = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3& p = loop[i];
    const Vec3& q = loop[(i + 1) % loop.size()];
    area += p.x * q.z - q.x * p.z;
  }
  return area;
}

// Each loop is closed by its last node leading back to the first, over the same ground.
void ExpectLoopOn(const game::WaypointLoop& loop, const std::vector<GroundRect>& ground,
                  const char* what) {
  // Must come before front() and back(), which are undefined on an empty loop. A failed assertion
  // leaves only this helper, so the calling test goes on.
  ASSERT_GE(loop.size(), 4u) << what;
  EXPECT_NE(loop.front(), loop.back()) << what << ": the closing node is implied, not repeated";
  EXPECT_GT(LoopArea(loop), 0) << what << ": a loop that encloses something, counter-clockwise";
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3& a = loop[i];
    // The modulo wraps the last node to the first, so the closing leg is checked like the others.
    const Vec3& b = loop[(i + 1) % loop.size()];
    EXPECT_EQ(a.y, 0) << what << " node " << i;
    EXPECT_TRUE(SegmentOnAny(ground, a, b))
        << what << ": leg " << i << " from (" << a.x << ", " << a.z << ") to (" << b.x << ", "
        << b.z << ") leaves the ground it belongs on";
  }
}

// Each test runs once per seed in the list further down, on a city generated anew for it.
class CityInvariantsTest : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  void SetUp() override { city_ = GenerateCity(GetParam()); }
  CityData city_;
};

TEST_P(CityInvariantsTest, EveryRoofHasItsRimLoop) {
  ASSERT_FALSE(city_.buildings.empty());
  for (std::size_t i = 0; i < city_.buildings.size(); ++i) {
    SCOPED_TRACE("building " + std::to_string(i));
    const game::CityBuilding& b = city_.buildings[i];
    const GroundRect f = b.Footprint();
    const float h = b.height;
    // The rim runs half a metre inside the footprint at roof height. A footprint from (0,0) to
    // (20,10) gives (19.5,9.5), (0.5,9.5), (0.5,0.5), (19.5,0.5). The fifth entry repeats the
    // first so that edge e can run from loop[e] to loop[e + 1] without wrapping. The order of the
    // edges and their direction are part of the check.
    const Vec3 loop[5] = {{f.maxX - 0.5f, h, f.maxZ - 0.5f},
                          {f.minX + 0.5f, h, f.maxZ - 0.5f},
                          {f.minX + 0.5f, h, f.minZ + 0.5f},
                          {f.maxX - 0.5f, h, f.minZ + 0.5f},
                          {f.maxX - 0.5f, h, f.maxZ - 0.5f}};
    ASSERT_EQ(b.edges.size(), 4u);
    for (int e = 0; e < 4; ++e) {
      EXPECT_EQ(b.edges[e].a, loop[e]) << "edge " << e;
      EXPECT_EQ(b.edges[e].b, loop[e + 1]) << "edge " << e;
      // Outward: from the footprint's middle toward the edge's middle.
      const Vec3 out = (b.edges[e].a + b.edges[e].b) * 0.5f - Vec3{b.x, h, b.z};
      EXPECT_GT(Vec3::Dot(b.edges[e].normal, out), 0) << "edge " << e;
      EXPECT_EQ(b.edges[e].normal.y, 0) << "edge " << e;
    }
  }
}

TEST_P(CityInvariantsTest, HeightsAreInRangeWithSeveralTowers) {
  int towers = 0;
  for (const game::CityBuilding& b : city_.buildings) {
    EXPECT_GE(b.height, 10);
    EXPECT_LE(b.height, 120);
    EXPECT_NE(b.climbableFaces, 0) << "every building has a wall to climb";
    // Only buildings strictly above 100 count as towers, and the limit above caps them at 120.
    if (b.height > 100) ++towers;
  }
  EXPECT_GE(towers, 3);
}

TEST_P(CityInvariantsTest, BuildingsStayOffStreetsSidewalksWaterAndEachOther) {
  const GroundRect land{-300, -260, 300, 300};
  for (std::size_t i = 0; i < city_.buildings.size(); ++i) {
    const GroundRect f = city_.buildings[i].Footprint();
    // Two opposite corners are enough, because both rectangles are aligned to the axes.
    EXPECT_TRUE(land.Contains(f.minX, f.minZ) && land.Contains(f.maxX, f.maxZ)) << i;
    for (const GroundRect& s : city_.streets) EXPECT_FALSE(f.Overlaps(s)) << "building " << i;
    for (const GroundRect& s : city_.sidewalks) EXPECT_FALSE(f.Overlaps(s)) << "building " << i;
    for (const game::CityWater& w : city_.water) {
      // The water is a box given by centre and full size, so half the size on either side of the
      // centre gives its rectangle on the ground.
      const Vec3 c = w.volume.center;
      const Vec3 h = w.volume.size * 0.5f;
      EXPECT_FALSE(f.Overlaps({c.x - h.x, c.z - h.z, c.x + h.x, c.z + h.z})) << "building " << i;
    }
    // Starting at i + 1 compares each pair once and never a building with itself.
    for (std::size_t j = i + 1; j < city_.buildings.size(); ++j) {
      EXPECT_FALSE(f.Overlaps(city_.buildings[j].Footprint())) << i << " and " << j;
    }
  }
}

TEST_P(CityInvariantsTest, ZipPointsLieWithinReachOfEveryMissionSite) {
  ASSERT_EQ(city_.missionSites.size(), 23u);
  for (const game::CityMissionSite& site : city_.missionSites) {
    // The spawner looks in 30 m rings and skips anything nearer than 30.
    int near = 0;
    for (const game::CityZipPoint& p : city_.zipPoints) {
      // The distance is measured in three dimensions, so a point on a high roof is further away
      // than its place on the map suggests. Exactly 30 m does not count, exactly 100 m does.
      const float d = Vec3::Distance(p.position, site.position);
      if (d > 30 && d <= 100) ++near;
    }
    EXPECT_GE(near, 3) << site.kind << " " << site.index;
  }
}

TEST_P(CityInvariantsTest, ZipPointsSitOnRoofCornersOrPosts) {
  for (const game::CityZipPoint& p : city_.zipPoints) {
    // Posts are held only to standing on a sidewalk; the other kinds must match a roof.
    if (p.kind == game::ZipPointKind::Post) {
      EXPECT_TRUE(OnAny(city_.sidewalks, p.position.x, p.position.z)) << p.position.x;
      continue;
    }
    bool onRoof = false;
    for (const game::CityBuilding& b : city_.buildings) {
      // The height is compared exactly, so the generator has to set it as the same sum of roof
      // height and lift. A tolerance would be needed if it were computed another way.
      onRoof = onRoof || (b.Footprint().Contains(p.position.x, p.position.z) &&
                          p.position.y == b.height + game::kZipPointLift);
    }
    EXPECT_TRUE(onRoof) << "(" << p.position.x << ", " << p.position.y << ", " << p.position.z
                        << ")";
  }
}

TEST_P(CityInvariantsTest, ChaseRouteIsAClosedLoopOnStreets) {
  ExpectLoopOn(city_.chaseRoute, city_.streets, "chase route");
}

TEST_P(CityInvariantsTest, SidewalkLoopsAreClosedAndOnSidewalks) {
  ASSERT_FALSE(city_.sidewalkLoops.empty());
  for (std::size_t i = 0; i < city_.sidewalkLoops.size(); ++i) {
    // The temporary label string lives until the call returns, so passing its c_str() is fine.
    ExpectLoopOn(city_.sidewalkLoops[i], city_.sidewalks,
                 ("sidewalk loop " + std::to_string(i)).c_str());
  }
}

TEST_P(CityInvariantsTest, WaterSurfaceIsTheVolumeTopBelowTheLand) {
  ASSERT_FALSE(city_.water.empty());
  for (const game::CityWater& w : city_.water) {
    EXPECT_EQ(w.surface.y, w.volume.center.y + w.volume.size.y / 2);
    // The surface's centre may be off the volume's centre, but by no more than half the volume's
    // size in x and z.
    EXPECT_LE(std::fabs(w.surface.x - w.volume.center.x), w.volume.size.x / 2);
    EXPECT_LE(std::fabs(w.surface.z - w.volume.center.z), w.volume.size.z / 2);
    EXPECT_LT(w.surface.y, 0) << "the quay stands above the water";
    // Something solid under the water, its top below the volume's bottom or at it.
    bool floor = false;
    for (const game::CityBox& g : city_.ground) {
      // A ground box counts as the floor when its centre is within a metre of the water's in x and
      // z. For a volume centred at y = -10 and 12 high, the bottom is -16, so the box's top must
      // be at -16 or lower.
      floor = floor || (std::fabs(g.center.x - w.volume.center.x) < 1 &&
                        std::fabs(g.center.z - w.volume.center.z) < 1 &&
                        g.center.y + g.size.y / 2 <= w.volume.center.y - w.volume.size.y / 2);
    }
    EXPECT_TRUE(floor);
  }
  // The first ground box must be the land itself, so the order in which the generator adds boxes
  // matters here.
  EXPECT_EQ(city_.ground[0].center.y + city_.ground[0].size.y / 2, 0) << "the land's top is y = 0";
}

TEST_P(CityInvariantsTest, PlacesAreOnSidewalksAndSitesApart) {
  ASSERT_FALSE(city_.spawnPoints.empty());
  for (const Vec3& p : city_.spawnPoints) EXPECT_TRUE(OnAny(city_.sidewalks, p.x, p.z));
  for (std::size_t i = 0; i < city_.missionSites.size(); ++i) {
    const Vec3& p = city_.missionSites[i].position;
    EXPECT_TRUE(OnAny(city_.sidewalks, p.x, p.z)) << i;
    // A fight on the quay's edge knocks the hero into the bay.
    EXPECT_GE(p.z, kShoreZ + 15) << city_.missionSites[i].kind << " " << i << " is on the quay";
    // Each pair of sites is measured once, and 70 m is the least distance allowed between them.
    for (std::size_t j = i + 1; j < city_.missionSites.size(); ++j) {
      EXPECT_GE(Vec3::Distance(p, city_.missionSites[j].position), 70) << i << " and " << j;
    }
  }
}

TEST_P(CityInvariantsTest, ZonesAndPropsKeepClearOfBuildings) {
  auto clear = [&](const game::CityBox& box) {
    const GroundRect r{box.center.x - box.size.x / 2, box.center.z - box.size.z / 2,
                       box.center.x + box.size.x / 2, box.center.z + box.size.z / 2};
    for (const game::CityBuilding& b : city_.buildings) {
      // Overlapping a building on the map is allowed as long as the box starts at or above the
      // roof. A box centred at y = 50 and 10 high has its bottom at 45: it is clear over a 40 m
      // building but not over a 60 m one.
      if (r.Overlaps(b.Footprint()) && box.center.y - box.size.y / 2 < b.height) return false;
    }
    return true;
  };
  for (const game::CityBox& z : city_.speedZones) EXPECT_TRUE(clear(z)) << z.center.x;
  for (const game::CityProp& p : city_.props) EXPECT_TRUE(clear(p.box)) << p.kind;
  EXPECT_FALSE(city_.props.empty());
  EXPECT_FALSE(city_.speedZones.empty());
}

TEST_P(CityInvariantsTest, SameSeedSameTextAndItReadsBack) {
  const std::string text = WriteCityJson(city_);
  // The city is generated a second time from the same seed, so any hidden state or unseeded
  // randomness that reaches the text would show here.
  EXPECT_EQ(WriteCityJson(GenerateCity(GetParam())), text);
  const CityData back = CityData::FromJson(eng::ParseJson(text, "generated"), "generated");
  // Comparing the rewritten text catches a written field that the reader drops or a number that
  // loses precision on the way through.
  EXPECT_EQ(WriteCityJson(back), text);
}

// The seed of the checked-in city runs along with four others, so the rules are not tuned to one
// layout.
INSTANTIATE_TEST_SUITE_P(Seeds, CityInvariantsTest,
                         ::testing::Values(kCitySeed, std::uint64_t{1}, std::uint64_t{77},
                                           std::uint64_t{4242}, std::uint64_t{987654321}));

TEST(CityGeneratorTest, OtherSeedOtherCity) {
  // Guards against a generator that ignores its seed, which the same-seed test would pass.
  EXPECT_NE(WriteCityJson(GenerateCity(1)), WriteCityJson(GenerateCity(2)));
}

TEST(CityGeneratorTest, CheckedInCityIsWhatTheSeedGives) {
  const std::string path = SF_TEST_DATA_DIR "/city/city.json";
  // Binary mode keeps line endings as they are on disk, since the text is compared byte for byte
  // below.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  const CityData checkedIn = CityData::Load(path);
  EXPECT_EQ(checkedIn.seed, kCitySeed);
  // A change to the writer's formatting fails this as surely as a change to the layout; either way
  // the file has to be generated again.
  EXPECT_EQ(WriteCityJson(GenerateCity(checkedIn.seed)), text.str())
      << "data/city/city.json is stale: run citygen --out data/city";
  // The limit is 1 << 20 = 1048576 bytes, and the file must stay below it.
  EXPECT_LT(text.str().size(), 1u << 20) << "keep the checked-in city small";
}

}  // namespace
}  // namespace citygen
