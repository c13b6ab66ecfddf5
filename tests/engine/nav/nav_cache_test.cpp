/*
 * Checks that a baked navigation mesh survives being saved and loaded, and that a missing,
 * outdated or damaged cache file is refused and baked afresh. The fixture bakes one mesh per
 * suite, and tests save it to a directory of their own. The damage cases then read the file,
 * change some bytes and write it back. Most changes to the payload also recompute the checksum, so
 * that the check under test is the one that refuses the file. Each case names the status and
 * message it expects.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_cache_file.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scenes.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Where the first tile's data starts: the file header, the mesh parameters, the tile count and
// the tile's size.
constexpr size_t kFirstTile = nav_internal::kCacheHeaderSize + 7 * 4 + 4 + 4;

// Returns an empty vector if the file can't be opened.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncating matters when the new content is shorter: an old tail left behind would hide the
// damage that the short-file cases rely on.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Damage inside the payload that a checksum alone would catch; recomputing it shows that the
// structure is checked too before Detour sees the data.
void Reseal(Bytes& bytes) {
  // The checksum covers the bytes after the header and is stored in the header at offset 32. It
  // must therefore be recomputed after the last change to the payload, while changes to the header
  // leave it valid.
  const size_t body = nav_internal::kCacheHeaderSize;
  const std::uint64_t sum = nav_internal::Fnv1a(bytes.data() + body, bytes.size() - body);
  std::memcpy(bytes.data() + 32, &sum, sizeof(sum));
}

dtMeshHeader FirstTileHeader(const Bytes& bytes) {
  dtMeshHeader header;
  // Copied rather than read through a cast pointer, because the bytes at this offset need not be
  // aligned for the struct.
  std::memcpy(&header, bytes.data() + kFirstTile, sizeof(header));
  return header;
}

// Callers name T because it sets how many bytes are overwritten: a bare 0xfffe would be an int and
// spill into the next field. The range from offset to offset + sizeof(T) must lie inside the
// buffer.
template <class T>
void Poke(Bytes& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Damage inside the first tile, resealed so that only the structure checks can catch it.
void TileSizePastTheEnd(Bytes& b) {
  // The four bytes just before the tile's data hold its size. The new value, 2147483647, reaches
  // far beyond the end of the file.
  Poke<std::uint32_t>(b, kFirstTile - 4, 0x7fffffff);
  Reseal(b);
}

void TileCountsDisagree(Bytes& b) {
  // The stored size stays as it was, so it no longer matches the size that the counts add up to.
  Poke<int>(b, kFirstTile + offsetof(dtMeshHeader, vertCount), FirstTileHeader(b).vertCount + 1);
  Reseal(b);
}

void PolygonPastTheVertices(Bytes& b) {
  // Polygons come after the header, rounded up to a multiple of 4 bytes, and the vertices, which
  // take three floats or 12 bytes each.
  const size_t polys = kFirstTile + (sizeof(dtMeshHeader) + 3) / 4 * 4 +
                       static_cast<size_t>(FirstTileHeader(b).vertCount) * 12;
  // Overwrites the first vertex index of the first polygon with 65534.
  Poke<unsigned short>(b, polys + offsetof(dtPoly, verts), 0xfffe);
  Reseal(b);
}

void TreeOutOfRange(Bytes& b) {
  const dtMeshHeader h = FirstTileHeader(b);
  std::uint32_t size = 0;
  std::memcpy(&size, b.data() + kFirstTile - 4, sizeof(size));
  // The tree is the last section of a tile without off-mesh links.
  const size_t tree = kFirstTile + size - sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount);
  // A node with a non-negative i is a leaf that holds a polygon index, so this one names a polygon
  // that does not exist.
  Poke<int>(b, tree + offsetof(dtBVNode, i), h.polyCount + 5);
  Reseal(b);
}

// A negative i tells how many nodes to skip. INT32_MIN + 1 means a skip of 2147483647, and adding
// that to node index 1 no longer fits an int. Node 0 is left intact so that the check has to get
// as far as the second node.
void SecondTreeNodeSkipsTooFar(Bytes& b) {
  const dtMeshHeader h = FirstTileHeader(b);
  std::uint32_t size = 0;
  std::memcpy(&size, b.data() + kFirstTile - 4, sizeof(size));
  const size_t tree = kFirstTile + size - sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount);
  // An escape index this large overflowed an int when the skip was worked out.
  Poke<int>(b, tree + sizeof(dtBVNode) + offsetof(dtBVNode, i), INT32_MIN + 1);
  Reseal(b);
}

// The mesh parameters follow the file header: origin, tile width and height, tile and polygon
// limits, then the tile count.
constexpr size_t kParams = nav_internal::kCacheHeaderSize;
// Seven fields of 4 bytes: three for the origin, two for the tile size and two for the limits.
constexpr size_t kTileCount = kParams + 7 * 4;

// A crafted file that carries the right hash: a tile a millionth of a metre wide and no tiles
// at all. Queries on it crawled for half a minute and the level had no mesh.
void SpeckTilesAndNone(Bytes& b) {
  // The width and height follow the 12 bytes of the origin.
  Poke<float>(b, kParams + 12, 1e-6f);
  Poke<float>(b, kParams + 16, 1e-6f);
  b.resize(kTileCount + 4);
  Poke<std::uint32_t>(b, kTileCount, 0);
  // The header holds the payload length at offset 24. It has to match the shortened file, here 28
  // + 4 = 32 bytes, or the length check would refuse it before the grid is looked at.
  Poke<std::uint64_t>(b, 24, b.size() - nav_internal::kCacheHeaderSize);
  Reseal(b);
}

// Cuts the tiles off but leaves the grid parameters sound, so that the tile count itself must be
// what gets the file refused.
void NoTiles(Bytes& b) {
  b.resize(kTileCount + 4);
  Poke<std::uint32_t>(b, kTileCount, 0);
  Poke<std::uint64_t>(b, 24, b.size() - nav_internal::kCacheHeaderSize);
  Reseal(b);
}

void GridShifted(Bytes& b) {
  float x = 0;
  std::memcpy(&x, b.data() + kParams, sizeof(x));
  // Moves the grid's origin along x only; the tiles keep their own data.
  Poke<float>(b, kParams, x + 1000.0f);
  Reseal(b);
}

void TileOffTheGrid(Bytes& b) {
  // Puts the tile in column 1048576 while its bounding box stays where it was.
  Poke<int>(b, kFirstTile + offsetof(dtMeshHeader, x), 1 << 20);
  Reseal(b);
}

void TileBoxFarAway(Bytes& b) {
  const dtMeshHeader h = FirstTileHeader(b);
  // Both ends move by the same amount along x, so the box keeps its width and only its place is
  // wrong.
  Poke<float>(b, kFirstTile + offsetof(dtMeshHeader, bmin), h.bmin[0] + 1000.0f);
  Poke<float>(b, kFirstTile + offsetof(dtMeshHeader, bmax), h.bmax[0] + 1000.0f);
  Reseal(b);
}

// The baked mesh is shared by the tests of a suite, so they must not change it. BadCacheTest
// inherits the static set-up and tear-down, which means the mesh is baked once more for that
// suite. The directory, in contrast, is new for each test.
class NavCacheTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture quiet;
    built_ = new NavMesh;
    ASSERT_TRUE(built_->BuildFromGeometry(test::WallScene(), test::SmallTiles()));
  }
  static void TearDownTestSuite() {
    delete built_;
    built_ = nullptr;
  }

  void SetUp() override {
    // The process id keeps test runs going on at the same time apart, and the test name keeps the
    // tests of one run apart.
    dir_ =
        fs::temp_directory_path() / ("sf_nav_cache_" + std::to_string(getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The name of a parameterised test contains a slash, so the path can be more than one level
    // deep.
    fs::create_directories(dir_);
    file_ = dir_ / "city.navcache";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::uint64_t Hash() { return NavMesh::BuildHash(test::WallScene(), test::SmallTiles()); }

  static NavMesh* built_;
  fs::path dir_;
  fs::path file_;
};

NavMesh* NavCacheTest::built_ = nullptr;

TEST_F(NavCacheTest, RoundTripGivesTheSamePaths) {
  ASSERT_TRUE(built_->Save(file_.string()).ok());
  NavMesh loaded;
  const NavCacheResult result = loaded.Load(file_.string(), test::WallScene(), test::SmallTiles());
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(loaded.TileCount(), built_->TileCount());
  EXPECT_EQ(loaded.buildHash(), Hash());

  for (const auto& [from, to] : {std::pair<Vec3, Vec3>{{0, 0, -8}, {0, 0, 8}},
                                 std::pair<Vec3, Vec3>{{-15, 0, 15}, {18, 0, -18}}}) {
    NavPath original, reloaded;
    ASSERT_TRUE(built_->FindPath(from, to, original));
    ASSERT_TRUE(loaded.FindPath(from, to, reloaded));
    // Must stop the test on a mismatch, because the loop below indexes both lists by the
    // original's length.
    ASSERT_EQ(reloaded.corners.size(), original.corners.size());
    for (size_t i = 0; i < original.corners.size(); ++i) {
      EXPECT_EQ(reloaded.corners[i], original.corners[i]) << "corner " << i;
    }
  }
}

TEST_F(NavCacheTest, LoadOrBuildUsesASoundCacheWithoutBaking) {
  ASSERT_TRUE(built_->Save(file_.string()).ok());
  LogCapture log;
  NavMesh mesh;
  ASSERT_TRUE(mesh.LoadOrBuild(test::WallScene(), test::SmallTiles(), file_.string()));
  // A rebuild would give the same tile count, so the absence of this log line is what shows that
  // the file was used.
  EXPECT_FALSE(log.Contains("baked"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(mesh.TileCount(), built_->TileCount());
}

TEST_F(NavCacheTest, SavingWithoutAMeshFails) {
  const NavMesh empty;
  EXPECT_FALSE(empty.Save(file_.string()).ok());
  // A failed save must not leave a file behind that a later load would find.
  EXPECT_FALSE(fs::exists(file_));
}

// One way for a cache to be unusable. The message is matched as a part of the full text, and the
// name becomes the last part of the test's name.
struct BadCacheCase {
  const char* name;
  std::function<void(Bytes&)> spoil;  // null: no file at all
  bool otherSettings;                 // the file is sound but baked for another agent size
  NavCacheStatus status;
  const char* message;
};

class BadCacheTest : public NavCacheTest, public testing::WithParamInterface<BadCacheCase> {};

TEST_P(BadCacheTest, LoadRefusesAndLoadOrBuildRebakes) {
  const BadCacheCase& c = GetParam();
  // With neither a spoil function nor other settings no file is written, which is the missing-file
  // case.
  if (c.spoil) {
    ASSERT_TRUE(built_->Save(file_.string()).ok());
    Bytes bytes = ReadBytes(file_);
    c.spoil(bytes);
    WriteBytes(file_, bytes);
  }
  NavBuildSettings settings = test::SmallTiles();
  if (c.otherSettings) {
    ASSERT_TRUE(built_->Save(file_.string()).ok());
    // The build hash covers the settings, so a file saved with the original radius no longer
    // matches and counts as stale, not corrupt.
    settings.agentRadius = 0.4f;
  }
  NavMesh mesh;
  const NavCacheResult refused = mesh.Load(file_.string(), test::WallScene(), settings);
  EXPECT_EQ(refused.status, c.status);
  EXPECT_NE(refused.message.find(file_.string()), std::string::npos) << refused.message;
  EXPECT_NE(refused.message.find(c.message), std::string::npos) << refused.message;
  // A refused load must leave the mesh empty, not half filled, because the same object goes on to
  // LoadOrBuild below.
  EXPECT_FALSE(mesh.IsBuilt());

  LogCapture log;
  ASSERT_TRUE(mesh.LoadOrBuild(test::WallScene(), settings, file_.string()));
  EXPECT_TRUE(log.Contains("baked"));
  // A missing or stale cache is an ordinary reason to bake and logs no error. A corrupt one logs
  // exactly one, which must give the reason.
  const bool damaged = c.status == NavCacheStatus::Corrupt;
  EXPECT_EQ(log.Count(LogLevel::Error), damaged ? 1u : 0u);
  if (damaged) {
    EXPECT_TRUE(log.Contains(c.message));
  }
  // The rebake rewrote the cache, so the next run loads it.
  NavMesh next;
  EXPECT_TRUE(next.Load(file_.string(), test::WallScene(), settings).ok());
  // No temporary file may remain next to the cache after the save.
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

// The rows run from damage to the file as a whole to damage inside a tile. Truncated and
// TrailingBytes change the file's length but not the length in its header, and FlippedBit is left
// unsealed so that the checksum catches it. A changed byte 0 makes the file corrupt, while a
// changed byte 8 only makes it another format version and so stale. The function at the end
// supplies the test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCacheTest,
    testing::Values(
        BadCacheCase{"Missing", nullptr, false, NavCacheStatus::Missing, "no such file"},
        BadCacheCase{"Empty", [](Bytes& b) { b.clear(); }, false, NavCacheStatus::Corrupt,
                     "0 bytes, shorter than its header"},
        BadCacheCase{"ShortHeader", [](Bytes& b) { b.resize(20); }, false, NavCacheStatus::Corrupt,
                     "shorter than its header"},
        BadCacheCase{"Truncated", [](Bytes& b) { b.resize(b.size() - 100); }, false,
                     NavCacheStatus::Corrupt, "payload bytes"},
        BadCacheCase{"TrailingBytes", [](Bytes& b) { b.push_back(0); }, false,
                     NavCacheStatus::Corrupt, "payload bytes"},
        BadCacheCase{"FlippedBit", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }, false,
                     NavCacheStatus::Corrupt, "fails its checksum"},
        BadCacheCase{"NotACache", [](Bytes& b) { b[0] = 'X'; }, false, NavCacheStatus::Corrupt,
                     "not a navigation mesh cache"},
        BadCacheCase{"OtherFormatVersion", [](Bytes& b) { b[8] ^= 0x7f; }, false,
                     NavCacheStatus::Stale, "another format version"},
        BadCacheCase{"OtherSettings", nullptr, true, NavCacheStatus::Stale,
                     "other geometry or settings"},
        BadCacheCase{"TileSizePastTheEnd", TileSizePastTheEnd, false, NavCacheStatus::Corrupt,
                     "tile 0 is cut short"},
        BadCacheCase{"TileCountsDisagreeWithItsSize", TileCountsDisagree, false,
                     NavCacheStatus::Corrupt, "but its counts need"},
        BadCacheCase{"PolygonIndexesPastTheVertices", PolygonPastTheVertices, false,
                     NavCacheStatus::Corrupt, "polygon 0 indexes past the vertices"},
        BadCacheCase{"TileTreeOutOfRange", TreeOutOfRange, false, NavCacheStatus::Corrupt,
                     "bounding tree node 0"},
        BadCacheCase{"TileTreeSkipOverflows", SecondTreeNodeSkipsTooFar, false,
                     NavCacheStatus::Corrupt, "bounding tree node 1"},
        BadCacheCase{"SpeckTilesAndNoTiles", SpeckTilesAndNone, false, NavCacheStatus::Corrupt,
                     "does not fit the level's bounds"},
        BadCacheCase{"NoTiles", NoTiles, false, NavCacheStatus::Corrupt, "bad tile count"},
        BadCacheCase{"GridShifted", GridShifted, false, NavCacheStatus::Corrupt,
                     "does not fit the level's bounds"},
        BadCacheCase{"TileOffTheGrid", TileOffTheGrid, false, NavCacheStatus::Corrupt,
                     "tile 0 lies outside the tile grid"},
        BadCacheCase{"TileBoxFarAway", TileBoxFarAway, false, NavCacheStatus::Corrupt,
                     "tile 0 reaches outside its cell"}),
    [](const testing::TestParamInfo<BadCacheCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng
