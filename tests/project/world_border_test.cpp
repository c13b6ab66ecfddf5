// Every scene the hero plays in is closed by the world border: from each spawn point, falling
// straight down or running off in any direction across the ground meets a border trigger, which
// puts him back on a spawn point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/json_file.h"
#include "engine/math/vec3.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Box {
  Vec3 min, max;
};

Vec3 ReadVec(const json& node, const char* key, Vec3 fallback) {
  if (!node.contains(key)) return fallback;
  const json& v = node[key];
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

bool HasComponent(const json& node, const std::string& type) {
  for (const json& c : node.value("components", json::array())) {
    if (c.value("type", "") == type) return true;
  }
  return false;
}

struct SceneShape {
  bool playable = false;  // has a player spawner
  std::vector<Box> borders;
  std::vector<Vec3> spawns;
};

// Positions add up the tree; the scenes turn and scale none of these objects.
void Walk(const json& node, const Vec3& parent, bool underSpawnPoints, SceneShape& out) {
  const Vec3 at = parent + ReadVec(node, "position", Vec3::zero);
  if (HasComponent(node, "Game.PlayerSpawner")) out.playable = true;
  if (underSpawnPoints) out.spawns.push_back(at);
  if (HasComponent(node, "Game.Border")) {
    for (const json& c : node["components"]) {
      if (c.value("type", "") != "Eng.BoxCollider") continue;
      const json fields = c.value("fields", json::object());
      EXPECT_TRUE(fields.value("isTrigger", false))
          << node.value("name", "") << " is not a trigger";
      const Vec3 center = at + ReadVec(fields, "center", Vec3::zero);
      const Vec3 half = ReadVec(fields, "size", Vec3::one) * 0.5f;
      out.borders.push_back({center - half, center + half});
    }
  }
  const bool spawnRoot = node.value("name", "") == "SpawnPoints";
  for (const json& child : node.value("children", json::array())) Walk(child, at, spawnRoot, out);
}

// Whether the ray from origin along a unit axis direction meets the box within range.
bool Meets(const Box& b, const Vec3& origin, const Vec3& dir, float range) {
  float lo = 0, hi = range;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float mn[3] = {b.min.x, b.min.y, b.min.z};
  const float mx[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float t0 = (mn[i] - o[i]) / d[i], t1 = (mx[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
  }
  return lo <= hi;
}

TEST(WorldBorder, EveryPlayableSceneIsClosedBelowAndAround) {
  const fs::path dataDir = SF_TEST_DATA_DIR;
  const json build = ReadJsonFile(dataDir / "scenes" / "build.json", "build.json");
  int playable = 0;
  for (const json& name : build) {
    const std::string scene = name.get<std::string>();
    const json file = ReadJsonFile(dataDir / "scenes" / (scene + ".json"), scene);
    SceneShape shape;
    for (const json& root : file["objects"]) Walk(root, Vec3::zero, false, shape);
    if (!shape.playable) continue;
    ++playable;
    ASSERT_FALSE(shape.spawns.empty()) << scene << " has no spawn points";
    for (const Vec3& spawn : shape.spawns) {
      const Vec3 raised = spawn + Vec3{0, 1, 0};
      const Vec3 ways[] = {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
      for (const Vec3& way : ways) {
        bool met = false;
        for (const Box& b : shape.borders) met = met || Meets(b, raised, way, 10000.0f);
        EXPECT_TRUE(met) << scene << ": from the spawn point at (" << spawn.x << ", " << spawn.y
                         << ", " << spawn.z << ") going (" << way.x << ", " << way.y << ", "
                         << way.z << ") the hero meets no world border";
      }
    }
  }
  EXPECT_GE(playable, 2);  // the city and the arena
}

}  // namespace
}  // namespace eng::test
