// Reading city files: the fields land where they belong, and every kind of fault is one line
// that names the file and the field.
#include "game/city/city_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/data_error.h"

namespace game {
namespace {

using nlohmann::json;

// A small city that is right in every field.
const char* kSmallCity = R"({
  "format": 1, "seed": 7,
  "bounds": {"min": [-50, -50], "max": [50, 50]},
  "ground": [{"center": [0, -5, 10], "size": [100, 10, 80]},
             {"center": [0, -9, -40], "size": [100, 2, 20]}],
  "streets": [{"min": [-6, -30], "max": [6, 50]}],
  "sidewalks": [{"min": [6, -30], "max": [10, 50]}],
  "buildings": [{"center": [25, 10], "size": [20, 10], "height": 40, "climbable": ["+x", "-z"],
                 "edges": [{"a": [34.5, 40, 14.5], "b": [15.5, 40, 14.5], "normal": [0, 0, 1]}]}],
  "zipPoints": [{"position": [34, 40.5, 14], "kind": "Roof"},
                {"position": [6.5, 9.5, 0], "kind": "Post"}],
  "water": [{"center": [0, -4.5, -40], "size": [100, 7, 20], "surface": [0, -1, -40]}],
  "speedZones": [{"center": [0, 40, 0], "size": [10, 10, 10]}],
  "props": [{"kind": "Lamp", "center": [7, 3.5, 5], "size": [0.3, 7, 0.3]}],
  "chaseRoute": [[0, 0, -20], [0, 0, 40]],
  "sidewalkLoops": [[[8, 0, -20], [8, 0, 0], [8, 0, 40]]],
  "spawnPoints": [[8, 0, 10]],
  "missionSites": [{"kind": "Boss", "index": 0, "position": [8, 0, 30]},
                   {"kind": "Boss", "index": 1, "position": [8, 0, -25]}]
})";

// Parses the text anew on each call, so a test can change its document without touching another
// test's.
json SmallCity() { return json::parse(kSmallCity); }

// Where a list's size is ASSERTed, a short list ends the test before an index below could run past
// its end. Lists with two entries are checked at the second, so a reader that repeated the first
// would fail.
TEST(CityDataTest, ReadsEveryPartOfASoundFile) {
  const CityData city = CityData::FromJson(SmallCity(), "small.json");
  EXPECT_EQ(city.seed, 7u);
  EXPECT_EQ(city.bounds.minX, -50);
  ASSERT_EQ(city.ground.size(), 2u);
  EXPECT_EQ(city.ground[1].size, (eng::Vec3{100, 2, 20}));
  ASSERT_EQ(city.buildings.size(), 1u);
  const CityBuilding& b = city.buildings[0];
  // A building's centre and size are pairs on the ground plane: [25, 10] lands in x and z, and
  // [20, 10] in sizeX and sizeZ. The height is a field of its own.
  EXPECT_EQ(b.x, 25);
  EXPECT_EQ(b.z, 10);
  EXPECT_EQ(b.sizeX, 20);
  EXPECT_EQ(b.sizeZ, 10);
  EXPECT_EQ(b.height, 40);
  // The two face names in the file are joined into one set of bits.
  EXPECT_EQ(b.climbableFaces, kFacePosX | kFaceNegZ);
  ASSERT_EQ(b.edges.size(), 1u);
  EXPECT_EQ(b.edges[0].b, (eng::Vec3{15.5f, 40, 14.5f}));
  ASSERT_EQ(city.zipPoints.size(), 2u);
  EXPECT_EQ(city.zipPoints[1].kind, ZipPointKind::Post);
  ASSERT_EQ(city.water.size(), 1u);
  // The surface has to sit at the top of its box: centre -4.5 plus half of the height 7 gives -1.
  EXPECT_EQ(city.water[0].surface.y, -1);
  EXPECT_EQ(city.props[0].kind, "Lamp");
  EXPECT_EQ(city.chaseRoute.size(), 2u);
  ASSERT_EQ(city.sidewalkLoops.size(), 1u);
  EXPECT_EQ(city.sidewalkLoops[0].size(), 3u);
  EXPECT_EQ(city.spawnPoints.size(), 1u);
  ASSERT_EQ(city.missionSites.size(), 2u);
  // Both sites are of kind Boss, so the index alone tells them apart.
  EXPECT_EQ(city.missionSites[1].index, 1);
  EXPECT_EQ(city.missionSites[1].position, (eng::Vec3{8, 0, -25}));
}

// One change to the sound city and the line it must produce. The rest of the city stays as it was,
// so the message can only be about this change.
struct FaultCase {
  const char* name;
  const char* pointer;  // where the small city is changed
  json value;           // what is put there; null removes the member
  const char* message;  // the error line, after "small.json: "
};

// Pointers use slashes and messages use dots and brackets: /buildings/0/height is
// buildings[0].height. A fault between two members is told on their owner: max x becomes -10,
// below the min of -6, so the line names streets[0]. Several rows sit right at a limit: a post at
// exactly 0.5 is refused, since it must be higher. The water box spans z from -50 to -30, so a
// surface at -60 lies beside it. At the top level there is no field path, so that line starts with
// the fault itself.
const FaultCase kFaults[] = {
    {"MissingField", "/buildings/0/height", nullptr, "buildings[0].height: missing"},
    {"WrongKind", "/buildings/0/height", "tall",
     "buildings[0].height: expected a number, got a string \"tall\""},
    {"NotPositive", "/buildings/0/height", -2, "buildings[0].height: must be above 0, got -2"},
    {"HugeNumber", "/spawnPoints/0/1", 1e300, "spawnPoints[0][1]: out of range: 1e+300"},
    {"UnknownKey", "/buildings/0/yaw", 90, "buildings[0]: unknown key \"yaw\""},
    {"UnknownFace", "/buildings/0/climbable/1", "+y",
     "buildings[0].climbable[1]: unknown face \"+y\" (one of +x, -x, +z, -z)"},
    {"FaceTwice", "/buildings/0/climbable/1", "+x",
     "buildings[0].climbable[1]: face \"+x\" is listed twice"},
    {"FlatBox", "/ground/0/size/1", 0, "ground[0].size: every side must be above 0"},
    {"InsideOutRect", "/streets/0/max/0", -10, "streets[0]: min must be below max on both axes"},
    {"EdgeOfNoLength", "/buildings/0/edges/0/b", json::array({34.5, 40, 14.5}),
     "buildings[0].edges[0]: a and b are the same point"},
    {"NormalNotUnit", "/buildings/0/edges/0/normal", json::array({0, 0, 2}),
     "buildings[0].edges[0].normal: must be a unit vector"},
    {"UnknownZipKind", "/zipPoints/0/kind", "Tree",
     "zipPoints[0].kind: unknown kind \"Tree\" (Roof or Post)"},
    {"PostOnTheGround", "/zipPoints/1/position/1", 0.5,
     "zipPoints[1].position: a post's point must be higher than 0.5"},
    {"SurfaceBelowTop", "/water/0/surface/1", -2,
     "water[0].surface: must be at the top of the volume (y -1.0)"},
    {"SurfaceBesideWater", "/water/0/surface/2", -60, "water[0].surface: must lie over the volume"},
    {"NoSpawnPoint", "/spawnPoints", json::array(), "spawnPoints: needs at least 1 item, has 0"},
    {"RouteOfOne", "/chaseRoute", json::array({json::array({0, 0, 0})}),
     "chaseRoute: needs at least 2 items, has 1"},
    {"NoGround", "/ground", json::array(), "ground: needs at least 1 item, has 0"},
    {"SiteTwice", "/missionSites/1/index", 0, "missionSites[1]: a second Boss site with index 0"},
    {"NegativeIndex", "/missionSites/1/index", -1, "missionSites[1].index: must be 0 or more"},
    {"NoKind", "/props/0/kind", "", "props[0].kind: must not be empty"},
    {"OtherFormat", "/format", 2, "format: this game reads format 1, not 2"},
    {"NegativeSeed", "/seed", -7, "seed: expected a whole number of 0 or more, got a number -7"},
    {"TopLevelTypo", "/sidewalkloops", json::array(), "unknown key \"sidewalkloops\""},
    {"VectorTooShort", "/spawnPoints/0", json::array({1, 2}),
     "spawnPoints[0]: expected [x, y, z], got an array [1,2]"},
};

// Holds no state: each case gets its row from GetParam and builds its own document.
class CityDataFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The whole text is compared, so an extra word, another file name or a different fault found first
// fails the case.
TEST_P(CityDataFaultTest, NamesTheFileAndTheField) {
  const FaultCase& c = GetParam();
  json city = SmallCity();
  const json::json_pointer at(c.pointer);
  // Null in the table means removal, so a row cannot use it to put a JSON null into the city.
  if (c.value.is_null()) {
    // Erasing goes by key in the parent object: for /buildings/0/height the parent is /buildings/0
    // and the key is "height". A removing row must therefore name an object's member, not an
    // array's item.
    city[at.parent_pointer()].erase(at.back());
  } else {
    // Indexing by pointer adds a member that is not there yet, which is how the rows for unknown
    // keys bring theirs in. For a present member or array item it replaces the value.
    city[at] = c.value;
  }
  try {
    CityData::FromJson(city, "small.json");
    // Reached only when the changed city was accepted without a throw.
    FAIL() << "no error for " << c.name;
  } catch (const eng::DataError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("small.json: ") + c.message);
  }
}

// The row's name becomes the end of the test's name, so GoogleTest needs it to be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Faults, CityDataFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives each test a directory of real files, since Load takes a path where FromJson takes a parsed
// document.
class CityFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's files.
    dir_ =
        std::filesystem::temp_directory_path() / ("city_data_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode writes the bytes just as given. The stream is a temporary that closes at the end
  // of its statement, so the file is complete before its path is handed back.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Gives the error's text, or an empty string when the file loads, so a fault that goes unnoticed
  // shows up as a failed comparison.
  std::string LoadError(const std::filesystem::path& path) {
    try {
      CityData::Load(path);
    } catch (const eng::DataError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir_;
};

TEST_F(CityFileTest, LoadsAFileAndNamesItInFaults) {
  EXPECT_EQ(CityData::Load(Write("good.json", kSmallCity)).buildings.size(), 1u);
  // Joining an empty name leaves a separator at the end, so a bare file name can follow the prefix
  // directly.
  const std::string prefix = (dir_ / "").generic_string();
  EXPECT_EQ(LoadError(dir_ / "absent.json"), prefix + "absent.json: cannot read the file");
  // Eighty characters end the text while the outer object is still open. Searching backwards from
  // position 0 gives 0 only when the message starts with this text, so what follows it is left
  // open.
  EXPECT_EQ(LoadError(Write("cut.json", std::string(kSmallCity).substr(0, 80)))
                .rfind(prefix + "cut.json: invalid JSON", 0),
            0u);
  // Only text can show this fault: a parsed json object holds each key once, so FromJson could not
  // see the second one.
  EXPECT_EQ(LoadError(Write("twice.json", R"({"format": 1, "format": 1})")),
            prefix + "twice.json: key \"format\" appears twice in one object");
  // The text is valid JSON but of the wrong kind at the top, so no field path stands between the
  // file name and the fault.
  EXPECT_EQ(LoadError(Write("list.json", "[]")),
            prefix + "list.json: expected an object, got an array []");
}

}  // namespace
}  // namespace game
