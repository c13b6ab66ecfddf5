// PhysicsSystem::LoadSettings: data/config/physics.json.
//
//   { "gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//     "ignoreLayerCollisions": [["NoCollisions", "*"], ["Player", "Props"]] }
//
// Every key is optional, and so is the file. "*" stands for every layer.
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/layers.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/json_file.h"
#include "engine/physics/physics_system.h"

namespace eng {
namespace {

// The where text opens the error message, so a bad value is reported with its file and key. The
// vector is built only once all three numbers have passed, so no half-read gravity is returned.
Vec3 ReadGravity(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) {
    throw DataError(where + ": expected [x, y, z], got " + DescribeJson(j));
  }
  float f[3];
  // is_number is tested first because get<double> throws the library's own error on a string or
  // null. 1e39 is refused, being above float's limit of about 3.4e38, while 1e-50 passes and
  // becomes 0.
  for (std::size_t i = 0; i < 3; ++i) {
    // A double beyond float's range has no float to become.
    if (!j[i].is_number() ||
        !(std::fabs(j[i].get<double>()) <= std::numeric_limits<float>::max())) {
      throw DataError(where + ": expected [x, y, z], got " + DescribeJson(j));
    }
    f[i] = j[i].get<float>();
  }
  return {f[0], f[1], f[2]};
}

// A layer by name, or -1 for "*".
int ReadLayer(const World& world, const nlohmann::json& j, const std::string& where) {
  if (!j.is_string()) throw DataError(where + ": expected a layer name, got " + DescribeJson(j));
  const std::string name = j.get<std::string>();
  if (name == "*") return -1;
  const int layer = Layers::NameToLayer(world, name);
  // A negative index must not get out of here: LoadSettings takes it for every layer, so a
  // misspelt name would widen one pair to a whole row or column.
  if (layer < 0) throw DataError(where + ": no layer is named \"" + name + "\"");
  return layer;
}

}  // namespace

// Loading adds to what the scene already has: a key left out keeps its present value, and pairs
// ignored earlier stay ignored, since nothing here passes false.
void PhysicsSystem::LoadSettings(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / "config" / "physics.json";
  if (!std::filesystem::exists(path)) return;
  const std::string display = DisplayPath(path);
  const nlohmann::json root = ReadJsonFile(path, display);
  if (!root.is_object())
    throw DataError(display + ": expected an object, got " + DescribeJson(root));
  // Unknown keys are refused, so a misspelt "gravty" is reported instead of leaving gravity
  // quietly unchanged.
  for (const auto& [key, value] : root.items()) {
    if (key != "gravity" && key != "queriesHitTriggers" && key != "ignoreLayerCollisions") {
      throw DataError(display + ": \"" + key + "\" is not a physics setting");
    }
  }
  // Everything is read before anything is applied, so bad data changes nothing.
  Vec3 gravity = scene_.gravity();
  bool hitTriggers = scene_.queriesHitTriggers();
  std::vector<std::pair<int, int>> ignored;
  if (root.contains("gravity")) gravity = ReadGravity(root["gravity"], display + ": gravity");
  if (root.contains("queriesHitTriggers")) {
    const nlohmann::json& j = root["queriesHitTriggers"];
    if (!j.is_boolean()) {
      throw DataError(display + ": queriesHitTriggers: expected true or false, got " +
                      DescribeJson(j));
    }
    hitTriggers = j.get<bool>();
  }
  if (root.contains("ignoreLayerCollisions")) {
    const nlohmann::json& list = root["ignoreLayerCollisions"];
    if (!list.is_array()) {
      throw DataError(display + ": ignoreLayerCollisions: expected a list of pairs, got " +
                      DescribeJson(list));
    }
    // The index in messages counts from 0: ignoreLayerCollisions[1] is the second pair.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = display + ": ignoreLayerCollisions[" + std::to_string(i) + "]";
      const nlohmann::json& pair = list[i];
      if (!pair.is_array() || pair.size() != 2) {
        throw DataError(where + ": expected two layer names, got " + DescribeJson(pair));
      }
      ignored.emplace_back(ReadLayer(world_, pair[0], where), ReadLayer(world_, pair[1], where));
    }
  }
  scene_.SetGravity(gravity);
  scene_.SetQueriesHitTriggers(hitTriggers);
  // A side of -1 skips nothing in its loop, any other matches one index. ["Player", "Props"] makes
  // a single call, while ["NoCollisions", "*"] makes Layers::kCount calls, one of them pairing
  // NoCollisions with itself.
  for (const auto& [a, b] : ignored) {
    for (int x = 0; x < Layers::kCount; ++x) {
      if (a >= 0 && x != a) continue;
      for (int y = 0; y < Layers::kCount; ++y) {
        if (b >= 0 && y != b) continue;
        scene_.IgnoreLayerCollision(x, y, true);
      }
    }
  }
}

}  // namespace eng
