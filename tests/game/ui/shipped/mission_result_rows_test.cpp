// The result panel shows a row for each of a mission's three star conditions: its text and its
// EXP bonus. A shipped mission without them opens the panel on three blank rows worth 0 EXP.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/shipped/game_scene_parts.h"

namespace game::test {
namespace {

const nlohmann::json* MissionFields(const nlohmann::json& object) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const nlohmann::json& c : *components) {
    const auto fields = c.find("fields");
    // Every mission type carries the slot kind; its helpers (start points, drop-offs) do not.
    if (fields != c.end() && fields->contains("category") && fields->contains("site")) {
      return &*fields;
    }
  }
  return nullptr;
}

TEST(ShippedMissionRows, EveryMissionGivesTheResultPanelThreeWordedRowsWithABonus) {
  const nlohmann::json scene = GameSceneFile();
  int missions = 0;
  for (const nlohmann::json& group : scene.at("objects")) {
    if (group.value("name", "") != "Missions") continue;
    for (const nlohmann::json& mission : group.value("children", nlohmann::json::array())) {
      const nlohmann::json* fields = MissionFields(mission);
      if (!fields) continue;
      ++missions;
      const std::string name = mission.value("name", "?");
      ASSERT_TRUE(fields->contains("conditions")) << name << " has no star conditions";
      const nlohmann::json& rows = fields->at("conditions");
      for (int star = 1; star <= 3; ++star) {
        const std::string k = std::to_string(star);
        EXPECT_FALSE(rows.value("condition_" + k, "").empty()) << name << " row " << k;
        EXPECT_GT(rows.value("exp_" + k, 0), 0) << name << " row " << k;
      }
    }
  }
  EXPECT_GT(missions, 20) << "the scene's missions were not found";
}

}  // namespace
}  // namespace game::test
