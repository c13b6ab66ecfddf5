// The shipped scheduler's missions: every template of its three lists stands on a site the city
// has, carries the category of its list and a marker (the indicator's target and its particles),
// and sleeps in a switched-off container so that only the scheduler's copies run; no side mission
// is one that is active from its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/project/scene_json.h"

namespace {

using nlohmann::json;

using scene_json::FindComponent;
using scene_json::ListOf;

bool TreeHasComponent(const json& object, const std::string& type) {
  if (FindComponent(object, type)) return true;
  for (const json& child : ListOf(object, "children")) {
    if (TreeHasComponent(child, type)) return true;
  }
  return false;
}

const char* const kMissionTypes[] = {"Game.FightingMission",      "Game.FightingMissionWithPhase",
                                     "Game.BossMission",          "Game.RevaVozMission",
                                     "Game.SupportFriendMission", "Game.ShippingMission",
                                     "Game.TraversalMission",     "Game.StopRacingMission",
                                     "Game.RoberyMission",        "Game.DefuseBombMission",
                                     "Game.ZavozMission",         "Game.ZedavOdiMission",
                                     "Game.FindCatMission"};

TEST(MissionSites, EveryScheduledMissionStandsOnACitySiteWithItsMarker) {
  const std::filesystem::path data = SF_TEST_DATA_DIR;
  std::ifstream cityFile(data / "city/city.json");
  const json city = json::parse(cityFile);
  std::set<std::string> sites;
  for (const json& site : city.at("missionSites")) {
    sites.insert(site.at("kind").get<std::string>() + "_" +
                 std::to_string(site.at("index").get<int>()));
  }
  ASSERT_FALSE(sites.empty());
  std::ifstream sceneFile(data / "scenes/game.json");
  const json scene = json::parse(sceneFile);
  std::map<std::string, const json*> templates;  // id -> object
  const json* scheduler = nullptr;
  for (const json& root : scene.at("objects")) {
    if (root.value("name", "") == "Missions") {
      EXPECT_FALSE(root.value("active", true)) << "the templates must not run";
      for (const json& t : ListOf(root, "children")) templates[t.value("id", "")] = &t;
    }
    if (const json* c = FindComponent(root, "Game.MissionManager")) scheduler = c;
  }
  ASSERT_NE(scheduler, nullptr);
  const std::map<std::string, std::string> lists = {{"mainMissions", "Main"},
                                                    {"emergencyMissions", "Emergency"},
                                                    {"challengeMissions", "Challenge"}};
  for (const auto& [list, category] : lists) {
    const json& refs = ListOf(scheduler->at("fields"), list.c_str());
    EXPECT_FALSE(refs.empty()) << list;
    for (const json& ref : refs) {
      const std::string id = ref.value("component", "");
      SCOPED_TRACE(list + ": " + id);
      ASSERT_TRUE(templates.count(id));
      const json& object = *templates.at(id);
      const json* mission = nullptr;
      for (const char* type : kMissionTypes) {
        if (!mission) mission = FindComponent(object, type);
      }
      ASSERT_NE(mission, nullptr);
      // A side mission that is active from its start would end the story mission the moment the
      // two start together: the bomb goes in the story and emergency lists only.
      if (category == "Challenge") {
        EXPECT_EQ(FindComponent(object, "Game.DefuseBombMission"), nullptr);
      }
      const json& fields = mission->at("fields");
      EXPECT_TRUE(sites.count(fields.value("site", ""))) << fields.value("site", "");
      EXPECT_EQ(fields.value("category", "Main"), category);
      // The car chase is marked by the car it makes.
      if (FindComponent(object, "Game.StopRacingMission")) continue;
      EXPECT_TRUE(TreeHasComponent(object, "Eng.OffScreenTarget"));
      EXPECT_TRUE(TreeHasComponent(object, "Eng.ParticleSystem"));
    }
  }
}

// A story mission's name ends with its place in the story list (what a save's "MissionIndex"
// holds), so the report's and the logs' names say which one ran; two with one number would hide
// which of them a player stands at.
TEST(MissionSites, EachStoryMissionIsNumberedByItsPlaceInTheStory) {
  std::ifstream sceneFile(std::filesystem::path(SF_TEST_DATA_DIR) / "scenes/game.json");
  const json scene = json::parse(sceneFile);
  std::map<std::string, std::string> names;  // id -> name
  const json* scheduler = nullptr;
  for (const json& root : scene.at("objects")) {
    if (root.value("name", "") == "Missions") {
      for (const json& t : ListOf(root, "children")) names[t.value("id", "")] = t.value("name", "");
    }
    if (const json* c = FindComponent(root, "Game.MissionManager")) scheduler = c;
  }
  ASSERT_NE(scheduler, nullptr);
  const json& story = ListOf(scheduler->at("fields"), "mainMissions");
  ASSERT_FALSE(story.empty());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < story.size(); ++i) {
    const std::string& name = names[story[i].value("component", "")];
    SCOPED_TRACE(name);
    const std::string number = "_" + std::to_string(i);
    ASSERT_GT(name.size(), number.size());
    EXPECT_EQ(name.substr(name.size() - number.size()), number) << "at place " << i;
    EXPECT_TRUE(seen.insert(name).second) << "named twice";
  }
}

}  // namespace
