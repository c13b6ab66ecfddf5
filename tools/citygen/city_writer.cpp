/*
 * Writes the city as JSON text, with the line breaks placed by hand. Small converters turn each
 * record into a Json value, and Writer joins their compact dumps under top-level keys in the order
 * of the calls. The ordered Json type keeps the fields of a record as written here instead of
 * sorting them by name.
 */
#include "tools/citygen/city_writer.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace citygen {
namespace {

using Json = nlohmann::ordered_json;
using eng::Vec3;

// Whole metres print without a fraction.
Json Num(float v) {
  // 20.0f prints as 20, 4.5f as 4.5 and negative zero as plain 0. The size limit comes before the
  // cast, so infinity and huge values never reach the integer conversion.
  if (v == std::trunc(v) && std::fabs(v) < 1e9f) return static_cast<std::int64_t>(v);
  // Widening shows the float's exact value: 0.3f prints as 0.30000001192092896.
  return static_cast<double>(v);
}

Json Vec(const Vec3& v) { return Json::array({Num(v.x), Num(v.y), Num(v.z)}); }
Json Pair(float a, float b) { return Json::array({Num(a), Num(b)}); }

Json Box(const game::CityBox& b) { return {{"center", Vec(b.center)}, {"size", Vec(b.size)}}; }

Json Rect(const game::GroundRect& r) {
  return {{"min", Pair(r.minX, r.minZ)}, {"max", Pair(r.maxX, r.maxZ)}};
}

Json Faces(std::uint8_t faces) {
  // Starts as an explicit array, since a default Json is null and a building without climbable
  // faces would print null instead of [].
  Json out = Json::array();
  if (faces & game::kFacePosX) out.push_back("+x");
  if (faces & game::kFaceNegX) out.push_back("-x");
  if (faces & game::kFacePosZ) out.push_back("+z");
  if (faces & game::kFaceNegZ) out.push_back("-z");
  return out;
}

Json Building(const game::CityBuilding& b) {
  Json edges = Json::array();
  for (const game::ZipEdgeRecord& e : b.edges) {
    edges.push_back({{"a", Vec(e.a)}, {"b", Vec(e.b)}, {"normal", Vec(e.normal)}});
  }
  return {{"center", Pair(b.x, b.z)},
          {"size", Pair(b.sizeX, b.sizeZ)},
          {"height", Num(b.height)},
          {"climbable", Faces(b.climbableFaces)},
          {"edges", edges}};
}

Json ZipPoint(const game::CityZipPoint& p) {
  return {{"position", Vec(p.position)},
          {"kind", p.kind == game::ZipPointKind::Post ? "Post" : "Roof"}};
}

Json Water(const game::CityWater& w) {
  return {
      {"center", Vec(w.volume.center)}, {"size", Vec(w.volume.size)}, {"surface", Vec(w.surface)}};
}

Json Prop(const game::CityProp& p) {
  return {{"kind", p.kind}, {"center", Vec(p.box.center)}, {"size", Vec(p.box.size)}};
}

Json Loop(const game::WaypointLoop& loop) {
  Json out = Json::array();
  for (const Vec3& p : loop) out.push_back(Vec(p));
  return out;
}

Json Site(const game::CityMissionSite& s) {
  return {{"kind", s.kind}, {"index", s.index}, {"position", Vec(s.position)}};
}

// Collects the text piece by piece. At least one Value or List call must come before Finish,
// because the opening brace is written with the first key.
class Writer {
 public:
  void Value(const char* key, const Json& value) {
    Key(key);
    text_ += value.dump();
  }
  // Takes any converter from T to Json. Each item is dumped on a line of its own, with the comma
  // ending the line before it.
  template <class T, class F>
  void List(const char* key, const std::vector<T>& items, F toJson) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      text_ += i ? ",\n    " : "\n    ";
      text_ += toJson(items[i]).dump();
    }
    // An empty list closes at once as [], without a line break.
    text_ += items.empty() ? "]" : "\n  ]";
  }
  std::string Finish() { return text_ + "\n}\n"; }

 private:
  void Key(const char* key) {
    // Empty text marks the first key, which opens the object; later keys put a comma after the
    // previous value instead.
    text_ += text_.empty() ? "{\n  " : ",\n  ";
    // Dumping the key as Json adds the quotes and any escapes.
    text_ += Json(key).dump() + ": ";
  }
  std::string text_;
};

}  // namespace

// The order of these calls is the order of keys in the file, so moving one shows up as a diff even
// when the city is the same.
std::string WriteCityJson(const game::CityData& city) {
  Writer w;
  w.Value("format", game::CityData::kFormat);
  w.Value("seed", city.seed);
  w.Value("bounds", Rect(city.bounds));
  w.List("ground", city.ground, Box);
  w.List("streets", city.streets, Rect);
  w.List("sidewalks", city.sidewalks, Rect);
  w.List("buildings", city.buildings, Building);
  w.List("zipPoints", city.zipPoints, ZipPoint);
  w.List("water", city.water, Water);
  w.List("speedZones", city.speedZones, Box);
  w.List("props", city.props, Prop);
  w.Value("chaseRoute", Loop(city.chaseRoute));
  w.List("sidewalkLoops", city.sidewalkLoops, Loop);
  w.List("spawnPoints", city.spawnPoints, Vec);
  w.List("missionSites", city.missionSites, Site);
  return w.Finish();
}

}  // namespace citygen
