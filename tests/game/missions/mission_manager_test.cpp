/*
 * Checks the scheduler's choice of the next story mission from the stored index, and the placing
 * of missions at named sites in the city. The fixture builds the sites first, since a mission
 * looks for its own when it wakes. The tests call the manager directly and do not step the world.
 */
#include "game/missions/mission_manager.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/missions/mission.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

class MissionManagerTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    eng::GameObject& city = CreateObject("City");
    sites = &CreateObject("MissionSites", &city);
    CreateObject("Fighting_0", sites).transform().SetPosition({-254, 0, -229});
    CreateObject("Boss_1", sites).transform().SetPosition({-90, 0, 258});
    manager = &CreateObject("MissionManager").AddComponent<MissionManager>();
  }
  void TearDown() override { WorldFixture::TearDown(); }
  Mission& AddMission(const char* name, const char* site) {
    eng::GameObject& object = CreateObject(name, &manager->gameObject());
    // Added to an active object, the mission would wake with an empty site name and not be moved.
    object.SetActive(false);
    Mission& mission = object.AddComponent<Mission>();
    mission.site = site;
    object.SetActive(true);  // wakes after the site is named, as a scene load does
    return mission;
  }

  eng::GameObject* sites = nullptr;
  MissionManager* manager = nullptr;
};

TEST_F(MissionManagerTest, TheNextMissionIsTheEntryAtTheStoredIndex) {
  Mission& first = AddMission("FightMission", "Fighting_0");
  Mission& second = AddMission("BossMission", "Boss_1");
  // The empty entry in the middle shows that a null in the list is handed back as it is, without
  // an error.
  manager->mainMissions = {&first, nullptr, &second};
  struct Case {
    int stored;  // -100: nothing stored
    const Mission* expected;
    bool error;
  };
  // Index 3 is one past the end and wraps to entry 1, which is the empty one, so null is expected.
  // A negative index logs one error and falls back to the first entry.
  for (const Case& c : {Case{-100, &first, false}, Case{0, &first, false}, Case{2, &second, false},
                        Case{1, nullptr, false}, Case{3, nullptr, false}, Case{-1, &first, true}}) {
    eng::Prefs::DeleteAll(world());
    if (c.stored != -100) eng::Prefs::SetInt(world(), "MissionIndex", c.stored);
    log().Clear();
    EXPECT_EQ(manager->GetNextMission(), c.expected) << c.stored;
    EXPECT_EQ(log().Count(eng::LogLevel::Error), c.error ? 1u : 0u) << c.stored;
  }
}

// The list holds references that turn null when their mission is destroyed, so a dead entry acts
// like an empty one.
TEST_F(MissionManagerTest, ADestroyedMissionReadsAsAnEmptyEntry) {
  Mission& first = AddMission("FightMission", "Fighting_0");
  manager->mainMissions = {&first};
  world().DestroyImmediate(first.gameObject());
  EXPECT_EQ(manager->GetNextMission(), nullptr);
}

TEST_F(MissionManagerTest, MissionsStandAtTheirCitySites) {
  Mission& fight = AddMission("FightMission", "Fighting_0");
  Mission& boss = AddMission("BossMission", "Boss_1");
  EXPECT_EQ(fight.transform().position(), eng::Vec3(-254, 0, -229));
  EXPECT_EQ(boss.transform().position(), eng::Vec3(-90, 0, 258));
}

TEST_F(MissionManagerTest, AnUnknownSiteIsAnErrorAndTheMissionStaysPut) {
  eng::GameObject& object = CreateObject("LostMission");
  object.SetActive(false);
  object.transform().SetPosition({1, 2, 3});
  object.AddComponent<Mission>().site = "Fighting_9";
  object.SetActive(true);
  EXPECT_EQ(object.transform().position(), eng::Vec3(1, 2, 3));
  EXPECT_TRUE(log().Contains("LostMission"));
  EXPECT_TRUE(log().Contains("Fighting_9"));
  // An empty site name means the mission has no site to go to, which counts as success and not as
  // an unknown site.
  Mission& free = AddMission("FreeMission", "");
  EXPECT_TRUE(free.PlaceAtSite());
}

}  // namespace
}  // namespace game::test
