/*
 * Runs the hero spawner in a small built world and checks where the hero appears, which state he
 * starts in, whether input is blocked and who is told. SetUp leaves the spawner's object inactive,
 * so a test first sets the launch kind, missions and points, and then Begin activates it and runs
 * the step that spawns. Launch kind comes from a saved preference, and the mission switch from a
 * fake schedule. Heroes are built from a JSON template written to a temporary folder, whose
 * distinct idle, walk and intro states show which start was taken. Later respawns act on that same
 * hero.
 */
#include "game/player/player/player_spawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/mission_schedule.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/intro_jump.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// Stands in for the intro state and keeps what the spawner passes to AimIntro. The transform is
// held by address, so a test can check that it is the spawner's own and not an equal one.
class IntroProbe : public PlayerStateBase, public IIntroJump {
  SF_TYPE(IntroProbe)
  void AimIntro(const eng::Vec3& dir, eng::Transform& orientation) override {
    aimed = dir;
    steer = &orientation;
  }
  eng::Vec3 aimed;
  eng::Transform* steer = nullptr;
};

// The scheduler as the spawner sees it: on or off, switched on by activating its object, with
// the place of the next main mission (none when there is no next mission).
class FakeSchedule : public eng::Component, public IMissionSchedule {
  SF_TYPE(FakeSchedule)
 public:
  bool MissionsOn() const override { return spawnMission; }
  void SwitchOn() override { gameObject().SetActive(true); }
  eng::Transform* NextMissionPlace() override { return next.Get(); }
  eng::Event<const MissionResult&>& MissionCompleteEvent() override { return missionComplete; }
  eng::Event<const MissionResult&> missionComplete;
  bool spawnMission = false;
  eng::Ref<eng::Transform> next;
};

// Several references name the id "root", which carries many components, so the type of the field
// decides which one is meant. The three states sit on separate child objects, which lets a test
// tell them apart by pointer.
constexpr const char* kHero = R"({
  "id": "root",
  "components": [
    { "type": "Eng.CapsuleCollider" },
    { "type": "Eng.Rigidbody", "fields": { "mass": 70 } },
    { "type": "Game.Health" },
    { "type": "Game.StateMachineController", "fields": {
        "currentState": { "component": "idle" }, "stateRef": { "component": "root" },
        "modelTransform": { "object": "model" } } },
    { "type": "Game.StatesRef", "fields": {
        "skitterIdle": { "component": "idle" }, "walk": { "component": "walk" },
        "jumpIntro": { "component": "intro" } } },
    { "type": "Game.PlayerManager", "fields": {
        "fsm": { "component": "root" }, "health": { "component": "root" },
        "startUpCinematicCam": { "object": "cinematic" } } }
  ],
  "children": [
    { "name": "Model", "id": "model" },
    { "name": "Cinematic", "id": "cinematic" },
    { "name": "States", "children": [
      { "name": "Idle", "id": "idle", "components": [ { "type": "Game.PlayerStateBase" } ] },
      { "name": "Walk", "id": "walk", "components": [ { "type": "Game.PlayerStateBase" } ] },
      { "name": "Intro", "id": "intro", "components": [ { "type": "Test.IntroProbe" } ] }
    ] }
  ]
})";

class PlayerSpawnerTest : public eng::test::WorldFixture {
 protected:
  // Order matters here: layers get their names before GetMask looks one up, and both templates are
  // on disk before the data folder is set. Clearing the preferences makes a first launch the
  // default for a test that does not call LaterLaunch.
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    eng::Layers::Set(world(), 8, "Player");
    eng::Layers::Set(world(), 13, "ZipPoint");
    // The zip points are trigger spheres, so physics queries must report triggers or the ring
    // search would find none of them.
    eng::Physics::SetQueriesHitTriggers(world(), true);
    dir.Write("templates/Hero.json", kHero);
    dir.Write("templates/Plain.json", R"({"components": [{"type": "Game.Health"}]})");
    eng::Templates::SetDataDir(world(), dir.path());
    prefab.objectPrefab = eng::TemplateRef("Hero");
    prefab.objectName = "Skitter";
    prefab.level = 3;
    prefab.baseHealth = 200;
    prefab.healthLvUp = 10;
    prefab.groupID = 4;

    eng::GameObject& scene = CreateObject("Scene");
    refs = &scene.AddComponent<SceneReferences>();
    input = &scene.AddComponent<InputManager>();
    eng::GameObject& missionsObject = CreateObject("Missions");
    // Starts inactive because SwitchOn works by activating this object; activeSelf then tells a
    // test whether the spawner turned missions on.
    missionsObject.SetActive(false);
    missions = &missionsObject.AddComponent<FakeSchedule>();
    refs->missionManager = missions;
    mission = &CreateObject("Mission");
    // The mission stands at the origin unless a test moves it, so zip point coordinates double as
    // offsets from the mission.
    missions->next = &mission->transform();

    spawnerObject = &CreateObject("Spawner");
    spawnerObject->SetActive(false);  // filled first, started at the first step
    spawnerObject->transform().SetPosition({5, 40, 5});
    spawnerObject->transform().SetRotation(eng::Quat::Euler(0, 90, 0));
    spawner = &spawnerObject->AddComponent<PlayerSpawner>();
    spawner->playerPrefab = &prefab;
    spawner->zipPointLayer = eng::LayerMask::GetMask(world(), {"ZipPoint"});
    refs->playerSpawner = spawner;
    spawner->playerSpawned.Add([this](PlayerManager& p) { announced.push_back(&p); });
  }

  // Call before Begin, since the spawner reads both values when it starts. Without the preference
  // the start counts as a first launch, and the intro jump wins whatever the mission switch says.
  void LaterLaunch(bool missionsOn) {
    eng::Prefs::SetInt(world(), "FirstTime", 1);
    missions->spawnMission = missionsOn;
  }
  void AddSpawnPoint(eng::Vec3 at) {
    eng::GameObject& p = CreateObject("SpawnPoint");
    p.transform().SetPosition(at);
    spawner->spawnPoints.emplace_back(&p.transform());
  }
  // The layer must match the mask given to the spawner in SetUp. A radius of 0.5 keeps a point
  // placed 29 m away wholly inside the 30 m keep-out, as it reaches 29.5 m at most.
  eng::GameObject& AddZipPoint(eng::Vec3 at) {
    eng::GameObject& p = CreateObject("ZipPoint");
    p.SetLayer(13);
    p.transform().SetPosition(at);
    auto& sphere = p.AddComponent<eng::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetIsTrigger(true);
    return p;
  }
  // Everything the spawner reads at its start has to be in place before this call.
  void Begin() {
    spawnerObject->SetActive(true);
    Step();
  }
  // Null until a hero has been spawned. The helpers below dereference it, so tests assert it
  // first.
  PlayerManager* hero() { return spawner->player.Get(); }
  PlayerStateBase* current() { return hero()->fsm->GetCurrentState(); }
  StatesRef& states() { return *hero()->fsm->stateRef.Get(); }
  eng::Vec3 heroAt() { return hero()->transform().position(); }

  eng::test::TempDataDir dir;
  DamagebleSO prefab;
  SceneReferences* refs = nullptr;
  InputManager* input = nullptr;
  FakeSchedule* missions = nullptr;
  eng::GameObject* mission = nullptr;
  eng::GameObject* spawnerObject = nullptr;
  PlayerSpawner* spawner = nullptr;
  std::vector<PlayerManager*> announced;
};

// Compares axis by axis with a tolerance of a millimetre, to absorb rounding from rotations and
// physics.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(PlayerSpawnerTest, FirstLaunchJumpsInFromTheSpawnerEvenWithMissionsOn) {
  missions->spawnMission = true;
  AddZipPoint({100, 0, 0});
  Begin();
  ASSERT_NE(hero(), nullptr);
  // The intro starts exactly at the spawner, without the 1 m lift that zip points and spawn points
  // get.
  ExpectNear(heroAt(), {5, 40, 5});
  EXPECT_EQ(current(), states().jumpIntro.Get());
  auto* intro = static_cast<IntroProbe*>(states().jumpIntro.Get());
  // SetUp turned the spawner 90 degrees about y, which carries its forward axis from +z to +x.
  ExpectNear(intro->aimed, {1, 0, 0});
  EXPECT_EQ(intro->steer, &spawnerObject->transform());
  EXPECT_TRUE(hero()->startUpCinematicCam.Get());  // the intro films with it
  EXPECT_FALSE(missions->gameObject().activeSelf());
  EXPECT_TRUE(input->disableInput);  // turning to face the jump
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], hero());
}

// Name, layer and group are checked straight after the spawning step, while maximum health is read
// one step later.
TEST_F(PlayerSpawnerTest, CreationCopiesTheSpawnDataBeforeTheFirstFrame) {
  Begin();
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(hero()->gameObject().name(), "Skitter");
  EXPECT_EQ(hero()->gameObject().layer(), 8);
  EXPECT_EQ(hero()->groupID, 4);
  Step();
  EXPECT_EQ(hero()->health->maxHealth, 230);  // 200 + 10 per level, at level 3
}

// Rings are 30 m wide around the mission. The first point is about 22.4 m away (20 up, 10 along),
// inside the keep-out. The second is about 100.3 m away, between 90 and 120, so ring 4 is the
// first with a candidate and the search ends there. The hero stands 1 m above it, at height 8 + 1
// = 9.
TEST_F(PlayerSpawnerTest, LaterLaunchStartsOnTheNearestRingBeyondTheKeepOut) {
  LaterLaunch(true);
  mission->transform().SetPosition({0, 0, 0});
  AddZipPoint({0, 20, 10});  // inside the 30 m keep-out: never chosen
  AddZipPoint({100, 8, 0});  // ring 4 (radius 120)
  AddZipPoint({0, 0, 200});  // ring 7: farther than the first ring that holds any
  Begin();
  ASSERT_NE(hero(), nullptr);
  ExpectNear(heroAt(), {100, 9, 0});
  EXPECT_EQ(current(), states().skitterIdle.Get());
  EXPECT_TRUE(missions->gameObject().activeSelf());
  // The cinematic camera is checked one step after the spawn; on this start it is gone, unlike on
  // the start with missions off.
  Step();
  EXPECT_FALSE(hero()->startUpCinematicCam.Get());
  EXPECT_TRUE(input->disableInput);  // turning toward the mission
  EXPECT_EQ(announced.size(), 1u);
}

// Points at 40 m and 45 m share the ring from 30 to 60 m, so distance within a ring gives no
// preference. The scripted 1 picks the second of them; a nearest-first choice would take the one
// at 40 m.
TEST_F(PlayerSpawnerTest, RingPickIsUniformOverThatRing) {
  LaterLaunch(true);
  AddZipPoint({40, 0, 0});
  AddZipPoint({0, 0, 45});
  random().ScriptInts({1});
  Begin();
  ASSERT_NE(hero(), nullptr);
  ExpectNear(heroAt(), {0, 1, 45});
}

// Calls the search directly, without starting the spawner. Seen from the origin both points are
// under 30 m away; seen from z = 60 they are about 60.8 m and 89 m away, so the same points become
// eligible. The keep-out therefore follows the position asked about.
TEST_F(PlayerSpawnerTest, RingSearchFindsNothingInsideTheKeepOutAlone) {
  AddZipPoint({10, 0, 0});
  AddZipPoint({0, 0, -29});
  EXPECT_EQ(spawner->FindZipPointNear({0, 0, 0}), nullptr);
  EXPECT_NE(spawner->FindZipPointNear({0, 0, 60}), nullptr);
}

// The sole zip point is 5 m from the mission and thus excluded. The hero still spawns and is
// announced once, with a log entry recording the fallback.
TEST_F(PlayerSpawnerTest, NoZipPointNearTheMissionFallsBackToASpawnPoint) {
  LaterLaunch(true);
  AddZipPoint({5, 0, 0});
  AddSpawnPoint({-50, 0, 7});
  Begin();
  ASSERT_NE(hero(), nullptr);
  ExpectNear(heroAt(), {-50, 1, 7});
  EXPECT_EQ(current(), states().skitterIdle.Get());
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_TRUE(log().Contains("no zip point near mission"));
}

// A missing mission is not treated like a missing zip point: the valid zip point at 100 m goes
// unused, and the live-player lookup finds nobody either.
TEST_F(PlayerSpawnerTest, NoNextMissionMeansNoHeroAndNoAnnouncement) {
  LaterLaunch(true);
  missions->next = nullptr;
  AddZipPoint({100, 0, 0});
  Begin();
  EXPECT_EQ(hero(), nullptr);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(FindLivePlayer(world()), nullptr);
}

TEST_F(PlayerSpawnerTest, MissionsOffStartsOnARandomSpawnPointKeepingTheIntroCamera) {
  LaterLaunch(false);
  AddSpawnPoint({1, 0, 1});
  AddSpawnPoint({2, 3, 4});
  // Index 1 selects the second spawn point, at height 3, and the 1 m lift puts the hero at 4.
  random().ScriptInts({1});
  Begin();
  ASSERT_NE(hero(), nullptr);
  ExpectNear(heroAt(), {2, 4, 4});
  EXPECT_EQ(current(), states().skitterIdle.Get());
  EXPECT_FALSE(missions->gameObject().activeSelf());
  Step();
  EXPECT_TRUE(hero()->startUpCinematicCam.Get());
  EXPECT_EQ(FindLivePlayer(world()), hero());
}

// Scene components that cannot name the spawner's type hear of each new hero through its notices
// and can stop listening again.
TEST_F(PlayerSpawnerTest, SpawnNoticesReachListenersUntilTheyLeave) {
  LaterLaunch(false);
  AddSpawnPoint({1, 0, 1});
  IPlayerSpawnNotices& notices = *spawner;
  int heard = 0;
  int left = 0;
  notices.AddPlayerSpawned([&] { ++heard; });
  const eng::EventToken leaving = notices.AddPlayerSpawned([&] { ++left; });
  // Leaves before the spawn, so a count of zero shows that the token removed this listener and
  // left the other in place.
  notices.RemovePlayerSpawned(leaving);
  Begin();
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(notices.RespawnPlayer());
}

// The Plain template holds a Health but nothing derived from Damageble, so it loads and is then
// refused as a hero.
TEST_F(PlayerSpawnerTest, BadSpawnDataIsOneClearErrorAndNoHero) {
  LaterLaunch(false);
  AddSpawnPoint({0, 0, 0});
  prefab.objectPrefab = eng::TemplateRef("Plain");
  Begin();
  EXPECT_EQ(hero(), nullptr);
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(log().Contains("has no Damageble on its root"));
}

TEST_F(PlayerSpawnerTest, RespawnStandsTheHeroOnASpawnPointWithInputBlocked) {
  LaterLaunch(false);
  AddSpawnPoint({0, 0, 0});
  Begin();
  ASSERT_NE(hero(), nullptr);
  StepSeconds(0.5f);  // the turn-free start leaves input free
  // Cleared by hand so that the block seen after the respawn can come from the respawn alone.
  input->disableInput = false;
  // Gives the hero a speed that must not survive: a leftover 3 m/s sideways would show up in the
  // tight check on x below.
  hero()->fsm->GetRigidbody()->SetVelocity({3, -8, 0});
  // Leaves a single point to choose from, so the random pick cannot affect the expected place.
  spawner->spawnPoints.clear();
  AddSpawnPoint({30, 2, -4});
  ASSERT_TRUE(spawner->RespawnPlayer());
  EXPECT_EQ(current(), states().walk.Get());
  EXPECT_TRUE(input->disableInput);  // the caller of the respawn releases it
  Step();  // placed at the physics step, then one step of gravity from rest
  EXPECT_NEAR(heroAt().x, 30, 1e-3f);
  // Height 2 plus the 1 m lift gives 3. The wider tolerance on this axis covers the short fall
  // during the step.
  EXPECT_NEAR(heroAt().y, 3, 0.02f);
  EXPECT_NEAR(heroAt().z, -4, 1e-3f);
  spawner->ReleaseRespawnInput();
  EXPECT_FALSE(input->disableInput);
}

// With nowhere to go, the respawn must return false before it touches the state or the input. A
// block set here would have no successful respawn to pair with its release.
TEST_F(PlayerSpawnerTest, RespawnWithoutSpawnPointsChangesNothing) {
  LaterLaunch(false);
  AddSpawnPoint({0, 0, 0});
  Begin();
  ASSERT_NE(hero(), nullptr);
  spawner->spawnPoints.clear();
  PlayerStateBase* before = current();
  input->disableInput = false;
  EXPECT_FALSE(spawner->RespawnPlayer());
  EXPECT_EQ(current(), before);
  EXPECT_FALSE(input->disableInput);
}

// This overload moves the hero at once, so position and velocity are checked without a step in
// between, and it leaves input free. The node is at height 12: without the offset he stands at 12,
// with it at 13.
TEST_F(PlayerSpawnerTest, RespawnAtANodeKeepsItsHeightUnlessOffset) {
  struct Case {
    bool applyOffset;
    float height;
  };
  for (const Case c : {Case{false, 12}, Case{true, 13}}) {
    SCOPED_TRACE(c.applyOffset);
    // The first pass spawns the hero and the second reuses him, because the spawner starts once
    // per test.
    if (!hero()) {
      LaterLaunch(false);
      AddSpawnPoint({0, 0, 0});
      Begin();
    }
    ASSERT_NE(hero(), nullptr);
    eng::GameObject& node = CreateObject("Mark");
    node.transform().SetPosition({7, 12, 7});
    hero()->fsm->GetRigidbody()->SetVelocity({0, -20, 0});
    input->disableInput = false;
    spawner->RespawnPlayer(node.transform(), c.applyOffset);
    ExpectNear(heroAt(), {7, c.height, 7});
    ExpectNear(hero()->fsm->GetRigidbody()->velocity(), {0, 0, 0});
    EXPECT_EQ(current(), states().walk.Get());
    EXPECT_FALSE(input->disableInput);
  }
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FakeSchedule, "Test.FakeSchedule", SF_BASES(eng::Component));
// Registration under this name is what lets the kHero template create the probe.
SF_REGISTER(game::test::IntroProbe, "Test.IntroProbe", SF_BASES(game::PlayerStateBase));
