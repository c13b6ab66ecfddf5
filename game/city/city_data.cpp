/*
 * Turns a city file into a CityData and refuses it at the first value that breaks a rule. Load
 * reads the JSON and passes it to FromJson, which checks the format and then fills each list
 * through a small reader per record type. Each reader names the members it accepts, converts them
 * and checks how they fit together. The readers count on Fail to throw: after it they go on as if
 * the value were good. The city is returned only once everything has passed, so a caller never
 * gets half of one.
 */
#include "game/city/city_data.h"

#include <cmath>
#include <set>
#include <utility>

#include "engine/data/data_files.h"
#include "engine/data/json_file.h"
#include "game/city/json_cursor.h"

namespace game {
namespace {

// Generated values are exact to the centimetre; this only absorbs float rounding.
constexpr float kTolerance = 1e-3f;

// "center" and "size" of an object that may hold more.
CityBox ReadBoxMembers(const JsonCursor& c) {
  CityBox box;
  box.center = c.Member("center").Vec3();
  const JsonCursor size = c.Member("size");
  box.size = size.Vec3();
  // Written as a negated "all above 0" so that a NaN side, for which every comparison is false, is
  // refused too.
  if (!(box.size.x > 0 && box.size.y > 0 && box.size.z > 0)) {
    size.Fail("every side must be above 0");
  }
  return box;
}

// For a box that stands alone. Water and props hold further members, so they do their own
// ExpectOnly and call ReadBoxMembers directly.
CityBox ReadBox(const JsonCursor& c) {
  c.ExpectOnly({"center", "size"});
  return ReadBoxMembers(c);
}

GroundRect ReadRect(const JsonCursor& c) {
  c.ExpectOnly({"min", "max"});
  GroundRect r;
  // The two numbers of a pair are x and z; the ground plane has no y here.
  c.Member("min").Pair(r.minX, r.minZ);
  c.Member("max").Pair(r.maxX, r.maxZ);
  // Equal values fail as well, so a rectangle always has some area.
  if (!(r.minX < r.maxX && r.minZ < r.maxZ)) c.Fail("min must be below max on both axes");
  return r;
}

// Packs the listed face names into one bit mask: ["+x", "-z"] gives kFacePosX | kFaceNegZ, and an
// empty list gives 0, a building with no climbable face.
std::uint8_t ReadFaces(const JsonCursor& c) {
  static constexpr std::pair<const char*, std::uint8_t> kFaces[] = {
      {"+x", kFacePosX}, {"-x", kFaceNegX}, {"+z", kFacePosZ}, {"-z", kFaceNegZ}};
  std::uint8_t faces = 0;
  for (std::size_t i = 0, n = c.ArraySize(); i < n; ++i) {
    const JsonCursor item = c.Item(i);
    const std::string name = item.String();
    // Still 0 after the search means that no name matched, so every face constant must be
    // non-zero.
    std::uint8_t bit = 0;
    for (const auto& [faceName, faceBit] : kFaces) {
      if (name == faceName) bit = faceBit;
    }
    if (!bit) item.Fail("unknown face \"" + name + "\" (one of +x, -x, +z, -z)");
    // Setting the bit again would change nothing; the check is there to report a repeated name as
    // a mistake in the data.
    if (faces & bit) item.Fail("face \"" + name + "\" is listed twice");
    faces |= bit;
  }
  return faces;
}

ZipEdgeRecord ReadEdge(const JsonCursor& c) {
  c.ExpectOnly({"a", "b", "normal"});
  ZipEdgeRecord e;
  e.a = c.Member("a").Vec3();
  e.b = c.Member("b").Vec3();
  e.normal = c.Member("normal").Vec3();
  // An edge shorter than a millimetre has no usable direction, so it counts as a single point.
  if (eng::Vec3::Distance(e.a, e.b) < kTolerance) c.Fail("a and b are the same point");
  // The length may be off by 0.001: (0.6, 0, 0.8) passes, while (1, 0, 1), about 1.414 long, and
  // the zero vector fail.
  if (std::fabs(e.normal.Magnitude() - 1) > kTolerance) {
    c.Member("normal").Fail("must be a unit vector");
  }
  return e;
}

CityBuilding ReadBuilding(const JsonCursor& c) {
  c.ExpectOnly({"center", "size", "height", "climbable", "edges"});
  CityBuilding b;
  c.Member("center").Pair(b.x, b.z);
  const JsonCursor size = c.Member("size");
  size.Pair(b.sizeX, b.sizeZ);
  // The footprint's sides are tested here and the height on its own below, because the file keeps
  // them in separate members.
  if (!(b.sizeX > 0 && b.sizeZ > 0)) size.Fail("both sides must be above 0");
  b.height = c.Member("height").Positive();
  b.climbableFaces = ReadFaces(c.Member("climbable"));
  const JsonCursor edges = c.Member("edges");
  for (std::size_t i = 0, n = edges.ArraySize(); i < n; ++i) {
    b.edges.push_back(ReadEdge(edges.Item(i)));
  }
  return b;
}

// The kind is matched by its exact name. Only a post has a rule tying its kind to its position, so
// a roof point may be at any height.
CityZipPoint ReadZipPoint(const JsonCursor& c) {
  c.ExpectOnly({"position", "kind"});
  CityZipPoint p;
  p.position = c.Member("position").Vec3();
  const JsonCursor kind = c.Member("kind");
  const std::string name = kind.String();
  if (name == "Roof") {
    p.kind = ZipPointKind::Roof;
  } else if (name == "Post") {
    p.kind = ZipPointKind::Post;
    // The post is built from the ground up to just below the point.
    if (p.position.y <= kZipPointLift) {
      c.Member("position").Fail("a post's point must be higher than 0.5");
    }
  } else {
    kind.Fail("unknown kind \"" + name + "\" (Roof or Post)");
  }
  return p;
}

CityWater ReadWater(const JsonCursor& c) {
  c.ExpectOnly({"center", "size", "surface"});
  CityWater w;
  w.volume = ReadBoxMembers(c);
  const JsonCursor surface = c.Member("surface");
  w.surface = surface.Vec3();
  const eng::Vec3 half = w.volume.size * 0.5f;
  const eng::Vec3& mid = w.volume.center;
  // Swimming and skating take the node's height for the water line: it must be the top.
  if (std::fabs(w.surface.y - (mid.y + half.y)) > kTolerance) {
    surface.Fail("must be at the top of the volume (y " +
                 eng::DescribeJson(static_cast<double>(mid.y + half.y)) + ")");
  }
  // The border counts as over the volume: with centre x 10 and size x 4, a surface point from x 8
  // to 12 is accepted.
  if (std::fabs(w.surface.x - mid.x) > half.x || std::fabs(w.surface.z - mid.z) > half.z) {
    surface.Fail("must lie over the volume");
  }
  return w;
}

CityProp ReadProp(const JsonCursor& c) {
  c.ExpectOnly({"kind", "center", "size"});
  CityProp p;
  p.kind = c.Member("kind").String();
  p.box = ReadBoxMembers(c);
  return p;
}

// A loop needs two nodes to link at all.
WaypointLoop ReadLoop(const JsonCursor& c) {
  WaypointLoop loop;
  for (std::size_t i = 0, n = c.ArraySize(2); i < n; ++i) loop.push_back(c.Item(i).Vec3());
  return loop;
}

// The kind is kept as free text and not checked against a list; the index must not be negative,
// and CheckSitesUnique later compares the two together.
CityMissionSite ReadSite(const JsonCursor& c) {
  c.ExpectOnly({"kind", "index", "position"});
  CityMissionSite s;
  s.kind = c.Member("kind").String();
  const JsonCursor index = c.Member("index");
  s.index = index.Int();
  if (s.index < 0) index.Fail("must be 0 or more");
  s.position = c.Member("position").Vec3();
  return s;
}

// Reads an array in file order, calling read with a cursor on each item. The order matters to
// CheckSitesUnique, which uses a list position to find the item in the file again. With the
// default minItems of 0 an empty array is fine.
template <class T, class Read>
std::vector<T> ReadList(const JsonCursor& c, Read read, std::size_t minItems = 0) {
  std::vector<T> out;
  const std::size_t n = c.ArraySize(minItems);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(read(c.Item(i)));
  return out;
}

// The key is the kind and index together, so two kinds may both have a site 0, but one kind may
// not have it twice. The error points at the later of the two.
void CheckSitesUnique(const JsonCursor& sites, const std::vector<CityMissionSite>& list) {
  std::set<std::pair<std::string, int>> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!seen.emplace(list[i].kind, list[i].index).second) {
      sites.Item(i).Fail("a second " + list[i].kind + " site with index " +
                         std::to_string(list[i].index));
    }
  }
}

}  // namespace

CityData CityData::FromJson(const nlohmann::json& json, const std::string& display) {
  const JsonCursor root(json, display);
  root.ExpectOnly({"format", "seed", "bounds", "ground", "streets", "sidewalks", "buildings",
                   "zipPoints", "water", "speedZones", "props", "chaseRoute", "sidewalkLoops",
                   "spawnPoints", "missionSites"});
  const JsonCursor format = root.Member("format");
  // Checked before any other value is read, so a file of another format is refused for its number
  // and not for some value further down. Unknown top-level members are refused even earlier.
  if (format.Int() != kFormat) {
    format.Fail("this game reads format " + std::to_string(kFormat) + ", not " +
                std::to_string(format.Int()));
  }
  CityData city;
  city.seed = root.Member("seed").UInt64();
  city.bounds = ReadRect(root.Member("bounds"));
  // At least one ground box is required; streets, buildings, water and most other lists may be
  // empty.
  city.ground = ReadList<CityBox>(root.Member("ground"), ReadBox, 1);
  city.streets = ReadList<GroundRect>(root.Member("streets"), ReadRect);
  city.sidewalks = ReadList<GroundRect>(root.Member("sidewalks"), ReadRect);
  city.buildings = ReadList<CityBuilding>(root.Member("buildings"), ReadBuilding);
  city.zipPoints = ReadList<CityZipPoint>(root.Member("zipPoints"), ReadZipPoint);
  city.water = ReadList<CityWater>(root.Member("water"), ReadWater);
  city.speedZones = ReadList<CityBox>(root.Member("speedZones"), ReadBox);
  city.props = ReadList<CityProp>(root.Member("props"), ReadProp);
  city.chaseRoute = ReadLoop(root.Member("chaseRoute"));
  city.sidewalkLoops = ReadList<WaypointLoop>(root.Member("sidewalkLoops"), ReadLoop);
  // The spawner draws one of these at random: an empty list would leave it nothing to draw.
  city.spawnPoints = ReadList<eng::Vec3>(
      root.Member("spawnPoints"), [](const JsonCursor& c) { return c.Vec3(); }, 1);
  // The cursor is kept because the uniqueness check needs it to report the item at fault.
  const JsonCursor sites = root.Member("missionSites");
  city.missionSites = ReadList<CityMissionSite>(sites, ReadSite);
  CheckSitesUnique(sites, city.missionSites);
  return city;
}

CityData CityData::Load(const std::filesystem::path& path) {
  // The same display name goes to the file reader and to FromJson, so errors from either step name
  // the file alike.
  const std::string display = eng::DisplayPath(path);
  return FromJson(eng::ReadJsonFile(path, display), display);
}

}  // namespace game
