// The pedestrians: how many the density setting makes, which spawners see the player, lending
// and giving back after 3 s out of view, walking the loop both ways, cheering and cowering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/prefs/prefs.h"
#include "game/city/pedestrians/city_density.h"
#include "game/city/pedestrians/npc_controller.h"
#include "game/city/pedestrians/npc_interactor.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/city/pedestrians/npc_spawner.h"
#include "game/city/route/route.h"
#include "game/foundation/components/assign_player.h"
#include "game/player/companion/state_checker.h"
#include "game/player/states/player_state_base.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/game/pedestrians/shipped_pedestrian.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

// With most counts of 60, 10 and 30, a density of 0.55 gives 33, 5.5 and 16.5, cut down to 33, 5
// and 16. At 0.01 even the pool's 0.6 becomes 0. A negative or NaN setting has to give 0, and NaN
// must be caught before the conversion, since turning it into an int is undefined.
TEST(CityDensityTest, TheSettingGivesTruncatedCounts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float density;
    int pool, perSpawner, cars;
  } cases[] = {
      {0, 0, 0, 0},     {0.5f, 30, 5, 15}, {0.55f, 33, 5, 16}, {1, 60, 10, 30},
      {-0.3f, 0, 0, 0}, {nan, 0, 0, 0},    {0.01f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_EQ(CityDensityCount(c.density, NPCPool::kMostPedestrians), c.pool);
    EXPECT_EQ(CityDensityCount(c.density, NPCSpawner::kMostPerSpawner), c.perSpawner);
    EXPECT_EQ(AssignPlayer::VehicleCount(c.density), c.cars);
  }
}

// The rows bracket the angle: 3.3 m back over 20 m aside is about 99 degrees from the view and
// still seen, 4 m back is about 101 and not. Looking straight down, or standing on the spawner,
// leaves no level direction to compare, and both count as seen.
TEST(CityDensityTest, TheSpawnerSeesThePlayerNearAndLookingItsWay) {
  const Vec3 player{0, 0, 0};
  const Vec3 north{0, 0, 1};
  const struct {
    const char* what;
    Vec3 spawner;
    Vec3 cameraForward;
    bool inView;
  } cases[] = {
      {"ahead, near", {0, 0, 20}, north, true},
      {"to the side, 90 degrees", {20, 0, 0}, north, true},
      {"behind, 99 degrees", {20, 0, -3.3f}, north, true},
      {"behind, 101 degrees", {20, 0, -4}, north, false},
      {"straight behind", {0, 0, -20}, north, false},
      {"ahead, 30 m", {0, 0, 30}, north, false},
      {"looking straight down", {0, 0, -20}, {0, -1, 0}, true},
      {"standing on it", {0, 0, 0}, {0, 0, -1}, true},
      {"looking down, height counts in the distance", {0, 40, 0}, {0, -1, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The range is 30 m and the limit itself is out: the row at exactly 30 m ahead is not in view.
    EXPECT_EQ(NPCSpawner::InView(player, c.spawner, c.cameraForward, 30), c.inView);
  }
}

// The pool lends the pedestrian the game ships, walking the navigation mesh of a plain square.
class PedestriansTest : public eng::test::WorldFixture {
 protected:
  // The pedestrian's files have to be on disk before InstallData is given their directory, and the
  // navigation mesh has to be in place before a pedestrian walks.
  void SetUp() override {
    WriteShippedPedestrian(data_);
    eng::InstallData(world(), data_.path());
    // Clears any density stored earlier, so that each test starts from its own setting.
    eng::Prefs::DeleteAll(world());
    eng::NavGeometry ground;
    // A flat square 120 m a side at height 0, which leaves wide margins around the 20 m loop.
    ground.AddGroundQuad(-60, -60, 60, 60, 0);
    eng::NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromGeometry(ground, eng::NavBuildSettings{}));
    world().Service<eng::NavSystem>().SetMesh(std::move(mesh));
    eng::GameObject& camera = CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>();
    // It is the camera's direction and not the hero's that decides what is in view, so Look turns
    // this transform and leaves the hero alone.
    view = &camera.transform();
    hero = &CreateObject("Hero").transform();
  }
  void TearDown() override { WorldFixture::TearDown(); }

  NPCPool& MakePool(float density) {
    // Stored before the pool exists, because the pool and the spawners take their counts from the
    // setting. Tests therefore call this before they step the world.
    eng::Prefs::SetFloat(world(), "CityDensity", density);
    eng::GameObject& object = CreateObject("Pool");
    NPCPool& pool = object.AddComponent<NPCPool>();
    pool.prefab = eng::Templates::Find(world(), kPedestrianTemplate);
    return pool;
  }
  // A square loop of 4 nodes, 20 m a side, centred on the spawner 20 m ahead of the hero.
  NPCSpawner& MakeSpawner() {
    eng::GameObject& object = CreateObject("Spawner");
    object.transform().SetPosition({0, 0, 20});
    // World positions, though the nodes are children of the spawner: their middle is (0, 0, 20),
    // where the spawner stands.
    const Vec3 corners[] = {{-10, 0, 10}, {10, 0, 10}, {10, 0, 30}, {-10, 0, 30}};
    for (int i = 0; i < 4; ++i) {
      CreateObject("Waypoint_" + std::to_string(i), &object).transform().SetPosition(corners[i]);
    }
    Route& route = object.AddComponent<Route>();
    // The route is made from the children, so the nodes must exist and be in order by now.
    route.BuildFromChildren(object.transform());
    NPCSpawner& spawner = object.AddComponent<NPCSpawner>();
    spawner.route = route;
    spawner.player = hero;
    return spawner;
  }
  void Look(const Vec3& direction) { view->SetRotation(eng::Quat::LookRotation(direction)); }

  eng::test::TempDataDir data_;
  eng::Transform* view = nullptr;
  eng::Transform* hero = nullptr;
};

TEST_F(PedestriansTest, ThePoolAndSpawnersFollowTheStoredDensity) {
  const struct {
    float density;
    int pool, perSpawner;
  } cases[] = {{0, 0, 0}, {0.55f, 33, 5}, {1, 60, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    NPCPool& pool = MakePool(c.density);
    NPCSpawner& spawner = MakeSpawner();
    Step(1);
    EXPECT_EQ(pool.npcsCount, c.pool);
    // The spawner may already have borrowed in the first step, so the total is the waiting ones
    // plus the lent ones: at 0.55 that is 28 + 5 = 33.
    EXPECT_EQ(static_cast<int>(pool.npcsAvailable.size() + spawner.npcsList.size()), c.pool);
    EXPECT_EQ(spawner.npcCount, c.perSpawner);
    // The spawner gets what it wants or what the pool has, whichever is less.
    EXPECT_EQ(static_cast<int>(spawner.npcsList.size()), std::min(c.pool, c.perSpawner));
    for (const auto& npc : pool.npcsAvailable) {
      // Local coordinates: the waiting pedestrians are spread around the pool, up to kPoolArea to
      // either side on x and z.
      const Vec3 p = npc->transform().localPosition();
      EXPECT_LE(std::fabs(p.x), NPCPool::kPoolArea);
      EXPECT_LE(std::fabs(p.z), NPCPool::kPoolArea);
      EXPECT_EQ(p.y, 0);
    }
    // Both must be gone before the next case, or its counts would be shared between two pools and
    // two spawners.
    world().Destroy(pool.gameObject());
    world().Destroy(spawner.gameObject());
    Step(1);
  }
}

TEST_F(PedestriansTest, LooksAwayForThreeSecondsBeforeGivingThemBack) {
  NPCPool& pool = MakePool(0.5f);
  NPCSpawner& spawner = MakeSpawner();
  Look({0, 0, 1});
  Step(2);
  ASSERT_TRUE(spawner.isActive);
  // At a density of 0.5 the pool makes 30 and the spawner takes 5, which leaves 25 waiting.
  ASSERT_EQ(spawner.npcsList.size(), 5u);
  EXPECT_EQ(pool.npcsAvailable.size(), 25u);
  for (const auto& npc : spawner.npcsList) {
    EXPECT_TRUE(npc->gameObject().activeSelf());
    ASSERT_NE(npc->waypoint.Get(), nullptr);
    EXPECT_LT((npc->transform().position() - npc->waypoint->transform().position()).Magnitude(), 3);
  }
  // A glance back under 3 s keeps them out.
  Look({0, 0, -1});
  // Two spells of 2.5 s out of view are 5 s together, more than the 3 s allowed. The spawner
  // staying active after both shows that the one frame of looking back starts the count anew.
  StepSeconds(2.5f);
  EXPECT_TRUE(spawner.isActive);
  Look({0, 0, 1});
  Step(1);
  Look({0, 0, -1});
  StepSeconds(2.5f);
  EXPECT_TRUE(spawner.isActive);
  // Brings the second spell to 3.1 s, just past the limit.
  StepSeconds(0.6f);
  EXPECT_FALSE(spawner.isActive);
  EXPECT_TRUE(spawner.npcsList.empty());
  EXPECT_EQ(pool.npcsAvailable.size(), 30u);
  for (const auto& npc : pool.npcsAvailable) {
    EXPECT_FALSE(npc->gameObject().activeSelf());
    // A returned pedestrian must not keep a waypoint of the loop it has left.
    EXPECT_EQ(npc->waypoint.Get(), nullptr);
  }
  // Turning back borrows a fresh set.
  Look({0, 0, 1});
  Step(1);
  EXPECT_TRUE(spawner.isActive);
  EXPECT_EQ(spawner.npcsList.size(), 5u);
}

TEST_F(PedestriansTest, AnEmptyPoolLendsWhatItHas) {
  NPCPool& pool = MakePool(0.5f);
  NPCSpawner& spawner = MakeSpawner();
  // The spawner must not borrow in the first step, so that all 30 are there to be taken by hand.
  Look({0, 0, -1});
  Step(1);
  for (int i = 0; i < 28; ++i) ASSERT_NE(pool.GetNPC(), nullptr);  // out with other spawners
  Look({0, 0, 1});
  Step(1);
  // 30 less 28 leaves 2, so a spawner that wants 5 settles for 2 and the pool then answers null.
  EXPECT_EQ(spawner.npcsList.size(), 2u);
  EXPECT_TRUE(pool.npcsAvailable.empty());
  EXPECT_EQ(pool.GetNPC(), nullptr);
}

class WalkerTest : public PedestriansTest {
 protected:
  // Makes a bare pedestrian without the shipped template, heading for node 1 of a fresh loop. Its
  // position is left to the test.
  NPCController& Walker(bool forward) {
    NPCSpawner& spawner = MakeSpawner();
    route = spawner.route.Get();
    // The spawner is here for its route alone. Switched off, it borrows nobody and the walker
    // under test stays the only one.
    spawner.SetEnabled(false);
    eng::GameObject& object = CreateObject("Walker");
    NPCController& npc = object.AddComponent<NPCController>();
    npc.SetWaypoint(route->waypoints[1].Get(), forward, 3);
    return npc;
  }
  // The hero as the pedestrians see him: his state machine, with one attack among its states.
  void ArmHero() {
    fsm = &hero->gameObject().AddComponent<StateMachineController>();
    StateChecker& checker = hero->gameObject().AddComponent<StateChecker>();
    punch = &CreateObject("Punch", &hero->gameObject()).AddComponent<PlayerStateBase>();
    // The state counts as an attack because it is in this list, so Attacking needs nothing more
    // than to make it the current state.
    checker.attackStates.emplace_back(punch);
  }
  void Attacking(bool on) { fsm->currentState = on ? punch : nullptr; }

  Route* route = nullptr;
  StateMachineController* fsm = nullptr;
  PlayerStateBase* punch = nullptr;
};

TEST_F(WalkerTest, WalksTheLoopBothWays) {
  const struct {
    bool forward;
    // Index of the node that follows node 1: 2 going forward, 0 going back.
    int then;
  } cases[] = {{true, 2}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forward);
    NPCController& npc = Walker(c.forward);
    // 0.3 m from node 1 is close enough to count as arrived, so one step passes the walker on to
    // the next node.
    npc.transform().SetPosition(route->waypoints[1]->transform().position() + Vec3{0.3f, 0, 0});
    Step(1);
    EXPECT_EQ(npc.waypoint.Get(), route->waypoints[static_cast<std::size_t>(c.then)].Get());
    npc.transform().SetPosition(route->waypoints[1]->transform().position() + Vec3{0.6f, 0, 0});
    Step(1);
    EXPECT_EQ(npc.waypoint.Get(), route->waypoints[static_cast<std::size_t>(c.then)].Get())
        << "0.6 m is not there yet";
  }
}

TEST_F(WalkerTest, CheersAtMostOnceEveryThreeSeconds) {
  NPCController& npc = Walker(true);
  npc.transform().SetPosition({0, 0, 30});
  hero->SetPosition({0, 0, 36});
  // Called by hand in place of the hero's interactor, which this bare walker has no collider to be
  // found by.
  npc.PlayerNearby(*hero);
  Step(1);
  // The value is 1 to 3, one for each cheer, and 0 when none is set off. The pick is random here,
  // so the test accepts all three.
  EXPECT_GE(npc.cheerTriggered(), 1);
  EXPECT_LE(npc.cheerTriggered(), 3);
  EXPECT_FALSE(npc.canInterect);
  // With the first step this comes to just over 2.8 s, still inside the 3 s rest. The 0.3 s below
  // takes it past the end.
  StepSeconds(2.8f);
  EXPECT_FALSE(npc.canInterect);
  hero->SetPosition({0, 0, 60});  // gone before the rest ends, so no second cheer takes it
  StepSeconds(0.3f);
  EXPECT_TRUE(npc.canInterect);
}

// Within 5 m of the hero attacking, a pedestrian cowers instead of cheering.
TEST_F(WalkerTest, CowersFromTheHerosFightCloseBy) {
  ArmHero();
  // 4.9 m and 6 m bracket the 5 m limit, and the last row shows that being close is not enough
  // without an attack.
  const struct {
    const char* what;
    float distance;
    bool attacking;
    bool scared;
  } cases[] = {
      {"attacking 3 m away", 3, true, true},
      {"attacking 4.9 m away", 4.9f, true, true},
      {"attacking 6 m away", 6, true, false},
      {"standing 3 m away", 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NPCController& npc = Walker(true);
    npc.transform().SetPosition({0, 0, 30});
    hero->SetPosition({0, 0, 30 + c.distance});
    Attacking(c.attacking);
    npc.PlayerNearby(*hero);
    Step(1);
    EXPECT_EQ(npc.scared(), c.scared);
    EXPECT_EQ(npc.cheerTriggered() > 0, !c.scared) << "a scared pedestrian does not cheer";
    // A cheer starts its rest and clears the flag, while a scare leaves the pedestrian ready. That
    // is why the flag equals `scared` in every row.
    EXPECT_EQ(npc.canInterect, c.scared);
    world().Destroy(npc.gameObject());
    Step(1);
  }
}

// A cheer rests for 3 s, but a scare readies the next one at once: when the fight stops, it
// cheers straight away, and stops cowering.
TEST_F(WalkerTest, AScareReadiesTheNextCheerAtOnce) {
  ArmHero();
  NPCController& npc = Walker(true);
  npc.transform().SetPosition({0, 0, 30});
  hero->SetPosition({0, 0, 33});
  npc.PlayerNearby(*hero);
  // Scripts the random pick: the cheer set off is one more than the number drawn, so 0 gives cheer
  // 1 here and 2 gives cheer 3 below.
  random().ScriptInts({0});
  Step(1);
  ASSERT_EQ(npc.cheerTriggered(), 1);
  ASSERT_FALSE(npc.canInterect);
  Attacking(true);
  Step(1);
  EXPECT_TRUE(npc.scared());
  EXPECT_TRUE(npc.canInterect);
  // Still well inside the 3 s rest of the first cheer, so a cheer after this can only come from
  // the scare having ended the rest.
  StepSeconds(0.5f);
  EXPECT_TRUE(npc.scared()) << "it cowers while the fight goes on";
  random().ScriptInts({2});
  Attacking(false);
  Step(1);
  EXPECT_FALSE(npc.scared());
  EXPECT_EQ(npc.cheerTriggered(), 3) << "cheering again 0.5 s after the last cheer";
  EXPECT_FALSE(npc.canInterect);
}

TEST_F(WalkerTest, BetweenNineAndTenMetresTheHeroIsNotNear) {
  NPCController& npc = Walker(true);
  npc.transform().SetPosition({0, 0, 30});
  // 9.5 m is near enough for the interactor to report him but too far for the pedestrian's own
  // check, which has to turn the report down again on each frame.
  hero->SetPosition({0, 0, 39.5f});
  for (int i = 0; i < 10; ++i) {
    npc.PlayerNearby(*hero);  // the interactor, each frame
    Step(1);
    EXPECT_FALSE(npc.playerNear);
  }
  EXPECT_EQ(npc.cheerTriggered(), 0);
  EXPECT_TRUE(npc.canInterect);
}

TEST_F(WalkerTest, WalksOnWhenTheHeroLeaves) {
  NPCController& npc = Walker(true);
  npc.transform().SetPosition({0, 0, 30});
  hero->SetPosition({0, 0, 34});
  npc.PlayerNearby(*hero);
  Step(1);
  ASSERT_TRUE(npc.playerNearFlag);
  hero->SetPosition({0, 0, 60});
  // The two flags and the cheer are all cleared within two frames of his leaving, so no old cheer
  // is left waiting.
  Step(2);
  EXPECT_FALSE(npc.playerNear);
  EXPECT_FALSE(npc.playerNearFlag);
  EXPECT_TRUE(npc.playerOut());
  EXPECT_EQ(npc.cheerTriggered(), 0);
}

TEST_F(WalkerTest, WithoutAWaypointTheHeroIsIgnored) {
  eng::GameObject& object = CreateObject("Walker");
  NPCController& npc = object.AddComponent<NPCController>();
  hero->SetPosition({0, 0, 3});
  npc.PlayerNearby(*hero);
  Step(5);
  EXPECT_EQ(npc.cheerTriggered(), 0);
  // The flag was set by PlayerNearby. Without a waypoint the walker does nothing in its frames, so
  // nothing clears it either, even after five of them.
  EXPECT_TRUE(npc.playerNear) << "untouched: it never looked";
}

// The shipped pedestrian, as the hero meets it: found by his interactor through its collider, and
// seen through the pose its clips give its figure.
class ShippedWalkerTest : public WalkerTest {
 protected:
  // Taken from the controller, so the spans watched below follow the rest if it is changed.
  static constexpr float kCheerRest = NPCController::kCheerRest;

  // Walking its loop from the first corner toward the second (along +x).
  NPCController& Borrow() {
    // Makes the pedestrian straight from the shipped template, without a pool. The spawner again
    // lends its route and is switched off.
    NPCSpawner& spawner = MakeSpawner();
    route = spawner.route.Get();
    spawner.SetEnabled(false);
    const Vec3 start = route->waypoints[0]->transform().position();
    eng::GameObject* made = eng::Templates::Instantiate(world(), kPedestrianTemplate, start, {});
    EXPECT_NE(made, nullptr);
    made->SetActive(true);  // as the pool lends it
    NPCController& npc = *made->GetComponent<NPCController>();
    npc.SetWaypoint(route->waypoints[1].Get(), true, 3);
    return npc;
  }
  void GiveHeroHisInteractor() {
    NPCInteractor& finder = hero->gameObject().AddComponent<NPCInteractor>();
    // The finder looks on this layer alone, so the shipped pedestrian's collider has to be on it.
    // From here on PlayerNearby is no longer called by hand.
    finder.npcLayer = eng::LayerMask::GetMask(world(), {"NPC"});
  }
  static std::string_view Clip(const NPCController& npc) {
    return npc.GetComponent<eng::AnimationPlayer>()->Layer(0).CurrentState().clipName();
  }
  // Heights above the pedestrian's feet of its head and of its higher hand.
  struct Figure {
    float head = 0;
    float hand = 0;
  };
  // Both heights are taken from the pedestrian's own feet, so the height of the ground does not
  // enter into them. The hand is the higher of the two, since a cheer may raise just one.
  static Figure Measure(NPCController& npc) {
    eng::Animator& look = *npc.animator.Get();
    const float feet = npc.transform().position().y;
    const float left = look.GetBoneTransform(eng::HumanBone::LeftHand)->position().y;
    const float right = look.GetBoneTransform(eng::HumanBone::RightHand)->position().y;
    return {look.GetBoneTransform(eng::HumanBone::Head)->position().y - feet,
            std::max(left, right) - feet};
  }
  // A pedestrian walking its loop a second with the armed hero far off, and then a second more
  // watched: its lowest head and highest hand while walking.
  NPCController& WalkingPedestrian(Figure& outWalking) {
    ArmHero();
    GiveHeroHisInteractor();
    NPCController& npc = Borrow();
    // 40 m or more from the loop, too far for the pedestrian to notice him while its walk is
    // measured.
    hero->SetPosition({0, 0, -30});
    StepSeconds(1);
    EXPECT_EQ(Clip(npc), "PedWalk");
    // Starting values no figure can reach, so the first frame measured replaces them both.
    outWalking = {10, -10};
    // Keeping the lowest head and the highest hand gives the least favourable values of the walk,
    // so a margin that holds between them holds in each of the 60 frames.
    for (int i = 0; i < 60; ++i, Step()) {
      const Figure f = Measure(npc);
      outWalking.head = std::min(outWalking.head, f.head);
      outWalking.hand = std::max(outWalking.hand, f.hand);
    }
    return npc;
  }
  // The hero stands dist metres beside the pedestrian, across its path.
  void HeroBeside(const NPCController& npc, float dist) {
    // The loop's first side runs along x, so an offset on z puts him beside the path and not in
    // its way. He is placed once and does not follow.
    hero->SetPosition(npc.transform().position() + Vec3{0, 0, -dist});
  }
};

TEST_F(ShippedWalkerTest, NearTheHeroItCheersWithItsArmsUpOnceThenRestsThreeSeconds) {
  Figure walking;
  NPCController& npc = WalkingPedestrian(walking);
  EXPECT_LT(walking.hand, walking.head - 0.3f) << "walking, its hands swing low";

  HeroBeside(npc, 4);
  int cheers = 0;
  float handOverHead = -10;
  std::string_view was = Clip(npc);
  // Counts a cheer when the clip changes into one whose name begins with the 8 letters of
  // "PedCheer", so any of the cheers will do and a clip that goes on playing is counted once.
  auto watch = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      const std::string_view now = Clip(npc);
      if (now != was && now.substr(0, 8) == "PedCheer") ++cheers;
      was = now;
      const Figure f = Measure(npc);
      if (now.substr(0, 8) == "PedCheer") handOverHead = std::max(handOverHead, f.hand - f.head);
    }
  };
  // Stops 0.1 s short of the end of the rest, when a second cheer would be too early. The 0.3 s
  // watched below runs past it.
  watch(kCheerRest - 0.1f);
  EXPECT_EQ(cheers, 1);
  EXPECT_GT(handOverHead, 0.1f) << "a cheer puts a hand above the head";
  EXPECT_LT(npc.GetComponent<eng::NavMeshAgent>()->velocity().Magnitude(), 0.2f)
      << "it stops to cheer";
  watch(0.3f);
  EXPECT_EQ(cheers, 2) << "the rest is over and the hero is still there";
}

TEST_F(ShippedWalkerTest, BesideAFightItCowersAndWalksOnWhenTheHeroZipsAway) {
  Figure walking;
  NPCController& npc = WalkingPedestrian(walking);

  HeroBeside(npc, 3);
  // Set with no step after the hero is placed, so there is no frame in which he is near but not
  // yet fighting and a cheer could begin.
  Attacking(true);
  bool cheered = false;
  // The clip is read before each step, so the frame in which the fight starts is looked at too.
  for (int i = 0; i < 30; ++i, Step()) cheered |= Clip(npc).substr(0, 8) == "PedCheer";
  EXPECT_FALSE(cheered) << "nobody cheers a fight beside him";
  EXPECT_TRUE(npc.scared());
  EXPECT_EQ(Clip(npc), "PedScared");
  // Compared with the lowest head of the walk, so the bobbing of a step cannot pass for a crouch.
  EXPECT_LT(Measure(npc).head, walking.head - 0.4f) << "it crouches";
  EXPECT_LT(npc.GetComponent<eng::NavMeshAgent>()->velocity().Magnitude(), 0.2f);

  // A zip to a far enemy is still an attack: the hero goes while fighting.
  hero->SetPosition(npc.transform().position() + Vec3{0, 0, -20});
  // The attack is still on, so it is the distance of 20 m, beyond the 5 m of the scare, that must
  // set the pedestrian walking.
  StepSeconds(0.5f);
  EXPECT_EQ(Clip(npc), "PedWalk");
  EXPECT_GT(npc.GetComponent<eng::NavMeshAgent>()->velocity().Magnitude(), 1);
  EXPECT_GT(Measure(npc).head, walking.head - 0.05f) << "upright again";
}

// A hero running past is near for a moment only; the cheer he set off still plays through.
TEST_F(ShippedWalkerTest, ACheerPlaysThroughAfterTheHeroHasRunPast) {
  Figure walking;
  NPCController& npc = WalkingPedestrian(walking);
  HeroBeside(npc, 4);
  // Two frames are enough for the interactor to find the pedestrian and for the cheer clip to
  // start.
  Step(2);
  ASSERT_EQ(Clip(npc).substr(0, 8), "PedCheer");
  const std::string cheer(Clip(npc));
  hero->SetPosition(npc.transform().position() + Vec3{0, 0, -15});
  float handOverHead = -10;
  // He is 15 m away for these 30 frames, out of range, and yet the clip must not change: leaving
  // cancels cheers to come but not the one being played.
  for (int i = 0; i < 30; ++i, Step()) {
    EXPECT_EQ(Clip(npc), cheer) << "frame " << i << " after he left";
    const Figure f = Measure(npc);
    handOverHead = std::max(handOverHead, f.hand - f.head);
  }
  EXPECT_GT(handOverHead, 0.1f);
  StepSeconds(1.5f);
  EXPECT_EQ(Clip(npc), "PedWalk") << "walking on once the cheer is over";
  // No further cheer is waiting, so the walk that follows is not broken off again.
  EXPECT_EQ(npc.cheerTriggered(), 0);
}

}  // namespace
}  // namespace game::test
