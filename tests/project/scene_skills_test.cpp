// Every scene that holds the save data knows every skill: a skill left out of its list is never
// read back from the save, so the player could never own it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// Walks an object and its children depth first and adds one set of asset names for each
// Game.UserData component it meets, even when its allSkills list is empty. The test runs this on
// the root objects of each scene file, then looks in every set for each name from skills.json. A
// scene without such a component adds no set and passes unchecked.
void CollectSkillLists(const nlohmann::json& object, std::vector<std::set<std::string>>& out) {
  for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
    if (c.value("type", "") != "Game.UserData") continue;
    std::set<std::string> names;
    for (const nlohmann::json& ref : c["fields"].value("allSkills", nlohmann::json::array())) {
      if (ref.is_object()) names.insert(ref.value("asset", ""));
    }
    out.push_back(std::move(names));
  }
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
    CollectSkillLists(child, out);
  }
}

TEST(SceneSkills, EveryScenesSaveDataListsEverySkill) {
  const std::filesystem::path data = SF_TEST_DATA_DIR;
  std::set<std::string> skills;
  std::ifstream in(data / "assets/foundation/skills.json");
  for (const nlohmann::json& asset : nlohmann::json::parse(in)) skills.insert(asset.at("name"));
  ASSERT_GE(skills.size(), 10u);
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "scenes")) {
    // build.json shares the folder but is a plain list of scene names, with no "objects" to walk.
    if (entry.path().filename() == "build.json") continue;
    std::ifstream file(entry.path());
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::vector<std::set<std::string>> lists;
    for (const nlohmann::json& root : scene.at("objects")) CollectSkillLists(root, lists);
    for (const std::set<std::string>& listed : lists) {
      ++scenes;
      for (const std::string& skill : skills) {
        EXPECT_TRUE(listed.count(skill)) << entry.path().filename() << " leaves out " << skill;
      }
    }
  }
  // The count goes up once per save data component found; without this floor, scenes that held
  // none would pass with nothing compared.
  EXPECT_GE(scenes, 2);
}

}  // namespace
