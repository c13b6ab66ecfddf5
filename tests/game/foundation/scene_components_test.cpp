// The scene hookups of the start-up and the world: missions after the intro, traffic once the
// player exists, fight zones, the border, props on bones, the chosen hero model.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/components/assign_player.h"
#include "game/foundation/components/border.h"
#include "game/foundation/components/check_point_effect.h"
#include "game/foundation/components/fight_zone_bounding.h"
#include "game/foundation/components/hero_phone.h"
#include "game/foundation/components/phone_visual.h"
#include "game/foundation/components/player_spawn_notices.h"
#include "game/foundation/components/screen_dip.h"
#include "game/foundation/components/skitter_loader.h"
#include "game/foundation/components/start_game_cinematic.h"
#include "game/foundation/components/traffic.h"
#include "game/foundation/components/weapon_setter.h"
#include "game/foundation/components/web_setter.h"
#include "game/foundation/scene/mission_schedule.h"
#include "tests/game/doubles/switch_on_schedule.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {

// The spawner as the hooks see it: its notice and its respawns, counted.
class FakeSpawner : public eng::Component, public IPlayerSource, public IPlayerSpawnNotices {
  SF_TYPE(FakeSpawner)
 public:
  // The token is the caller's handle for leaving again; a hook that does not give it back keeps
  // being called.
  eng::EventToken AddPlayerSpawned(std::function<void()> handler) override {
    return spawned.Add(std::move(handler));
  }
  void RemovePlayerSpawned(eng::EventToken token) override { spawned.Remove(token); }
  // Blocks input as a side effect, so whoever asks for the respawn has to call ReleaseRespawnInput
  // afterwards. The border test checks that pairing.
  bool RespawnPlayer() override {
    ++respawns;
    inputBlocked = true;
    return true;
  }
  void ReleaseRespawnInput() override { inputBlocked = false; }
  ILivePlayer* LivePlayer() override { return nullptr; }  // the hooks never reach a player
  eng::Event<> spawned;
  int respawns = 0;
  bool inputBlocked = false;
};

// Records what the hooks ask of the traffic and simulates nothing.
class FakeTraffic : public eng::Component, public ITrafficSimulation {
  SF_TYPE(FakeTraffic)
 public:
  void SetVehicleCount(int n) override { count = n; }
  void SetPlayer(eng::Transform& p) override { player = &p; }
  void RemoveVehicle(int index) override { removed.push_back(index); }
  // -1 means no count was ever set; 0 would not do, because it is a valid count for an empty city.
  int count = -1;
  eng::Transform* player = nullptr;
  // Indices in call order with repeats kept, so a test can tell one removal from two.
  std::vector<int> removed;
};

// A vehicle that knows its simulation and its place there. With the traffic reference empty,
// Simulation returns null, which is how a test shows a car that has already left.
class FakeVehicle : public eng::Component, public ITrafficVehicle {
  SF_TYPE(FakeVehicle)
 public:
  ITrafficSimulation* Simulation() override { return traffic.Get(); }
  int ListIndex() const override { return index; }
  eng::Ref<FakeTraffic> traffic;
  int index = 0;
};

class FakeDip : public eng::Component, public IScreenDip {
  SF_TYPE(FakeDip)
 public:
  void DipScreenToBlack() override { ++dips; }
  int dips = 0;
};

// Names the phone of the worn model, or null until a test assigns one.
class FakeHeroPhone : public eng::Component, public IHeroPhone {
  SF_TYPE(FakeHeroPhone)
 public:
  eng::GameObject* SelectedPhone() const override { return phone.Get(); }
  eng::Ref<eng::GameObject> phone;
};

namespace {

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the fragment twice
// still counts once. Used where a message must appear an exact number of times.
int LinesWith(const eng::LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const eng::LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
  return n;
}

class SceneHooksTest : public FoundationFixture {
 protected:
  // The base fixture comes first, then the scene, which provides the refs, player and UI objects
  // the tests reach into.
  void SetUp() override {
    FoundationFixture::SetUp();
    BuildScene();
  }
  // Returns a spawner on an inactive object, already entered in the scene refs. Tests can add
  // further hooks to that object before anything on it wakes, and must then activate it
  // themselves.
  FakeSpawner& AddSpawner() {
    eng::GameObject& o = CreateObject("Spawner");
    o.SetActive(false);
    FakeSpawner& spawner = o.AddComponent<FakeSpawner>();
    refs->playerSpawner = &spawner;
    return spawner;
  }
};

TEST_F(SceneHooksTest, MissionsStartWithThePlayerOnlyOnceTheIntroWasSeen) {
  eng::GameObject& missions = CreateObject("Missions");
  missions.SetActive(false);
  refs->missionManager = &missions.AddComponent<SwitchOnSchedule>();
  FakeSpawner& spawner = AddSpawner();
  // Held through a Ref, which reads null once the component is destroyed; a plain pointer would
  // dangle at the later check.
  eng::Ref<StartGameCinematic> cinematic = &spawner.gameObject().AddComponent<StartGameCinematic>();
  spawner.gameObject().SetActive(true);

  spawner.spawned.Raise();  // a first launch: the tutorial switches missions on later
  // The frame gives a switch-on or a removal put off until later time to happen, so the checks
  // below are not simply too early.
  Step();
  EXPECT_FALSE(missions.activeSelf());
  EXPECT_TRUE(cinematic.Get());

  eng::Prefs::SetInt(world(), "FirstTime", 1);
  spawner.spawned.Raise();
  Step();
  EXPECT_TRUE(missions.activeSelf());
  EXPECT_FALSE(cinematic.Get());  // acted once and went
  // Switched off by hand so that a handler still registered would show itself by switching the
  // missions on again.
  missions.SetActive(false);
  spawner.spawned.Raise();  // nobody listens any more
  EXPECT_FALSE(missions.activeSelf());
}

TEST_F(SceneHooksTest, ADisabledCinematicDoesNotListen) {
  eng::GameObject& missions = CreateObject("Missions");
  missions.SetActive(false);
  refs->missionManager = &missions.AddComponent<SwitchOnSchedule>();
  FakeSpawner& spawner = AddSpawner();
  StartGameCinematic& cinematic = spawner.gameObject().AddComponent<StartGameCinematic>();
  spawner.gameObject().SetActive(true);
  eng::Prefs::SetInt(world(), "FirstTime", 1);
  // Disabled after it has woken and the intro is marked as seen, so being disabled is the only
  // thing left that can hold the missions back.
  cinematic.SetEnabled(false);
  spawner.spawned.Raise();
  EXPECT_FALSE(missions.activeSelf());
}

TEST(AssignPlayerCount, DensityTimesThirtyTruncated) {
  struct Case {
    float density;
    int vehicles;
  };
  // 0.55 x 30 = 16.5 gives 16 and 0.99 x 30 = 29.7 gives 29, so the fraction is cut and not
  // rounded. A negative density gives 0 instead of -15.
  for (const Case c : {Case{0.5f, 15}, Case{1, 30}, Case{0.55f, 16}, Case{0, 0}, Case{-0.5f, 0},
                       Case{0.99f, 29}}) {
    EXPECT_EQ(AssignPlayer::VehicleCount(c.density), c.vehicles) << c.density;
  }
}

TEST_F(SceneHooksTest, TrafficStartsInTheFirstFrameThePlayerExists) {
  eng::GameObject& trafficObject = CreateObject("Traffic");
  FakeTraffic& traffic = trafficObject.AddComponent<FakeTraffic>();
  // Starts disabled because the hook is expected to enable it, after handing over the count and
  // the player.
  traffic.SetEnabled(false);
  eng::GameObject& hook = CreateObject("Hook");
  eng::Ref<AssignPlayer> assign = &hook.AddComponent<AssignPlayer>();
  assign.Get()->trafficComponent = &traffic;
  eng::Prefs::SetFloat(world(), "CityDensity", 0.55f);
  Step(3);  // the player is still being made
  EXPECT_EQ(traffic.count, -1);
  EXPECT_FALSE(traffic.enabled());
  player->spawned = true;
  Step();
  EXPECT_EQ(traffic.count, 16);
  EXPECT_EQ(traffic.player, &player->transform());
  EXPECT_TRUE(traffic.enabled());
  // Its work is done once, so the hook removes itself and does not set the traffic up again in
  // later frames.
  EXPECT_FALSE(assign.Get());
}

TEST_F(SceneHooksTest, AHookWithoutTrafficSaysSoOnceAndGoes) {
  eng::Ref<AssignPlayer> assign = &CreateObject("Hook").AddComponent<AssignPlayer>();
  player->spawned = true;
  // Three frames with the player present: a hook that stayed after failing would report in each of
  // them, while the test allows one line.
  Step(3);
  EXPECT_FALSE(assign.Get());
  EXPECT_EQ(LinesWith(log(), "is not a traffic controller"), 1);
}

TEST_F(SceneHooksTest, FightZonesTakeOutCarsTouchingThemByAnyPart) {
  FakeTraffic& traffic = CreateObject("Traffic").AddComponent<FakeTraffic>();
  eng::GameObject& car = CreateObject("Car");
  FakeVehicle& vehicle = car.AddComponent<FakeVehicle>();
  vehicle.traffic = &traffic;
  vehicle.index = 7;
  // The bumper has no vehicle of its own; it is found on the parent, so a hit on any part of a car
  // counts as a hit on the car.
  eng::GameObject& bumper = CreateObject("Bumper", &car);
  eng::GameObject& bystander = CreateObject("Lamp");
  FightZoneBounding& zone = CreateObject("Zone").AddComponent<FightZoneBounding>();

  // The collisions are built by hand and passed straight to the handlers, so no bodies have to
  // meet in the physics.
  eng::Collision touch;
  touch.gameObject = &bumper;
  zone.OnCollisionEnter(touch);
  zone.OnCollisionStay(touch);
  touch.gameObject = &bystander;
  zone.OnCollisionStay(touch);
  touch.gameObject = nullptr;
  zone.OnCollisionStay(touch);
  // Two entries, one from the enter and one from the first stay. The lamp, which is no vehicle,
  // and the touch without an object added nothing.
  EXPECT_EQ(traffic.removed, (std::vector<int>{7, 7}));
  vehicle.traffic = nullptr;  // already gone from the simulation
  touch.gameObject = &car;
  zone.OnCollisionStay(touch);
  EXPECT_EQ(traffic.removed.size(), 2u);
}

TEST_F(SceneHooksTest, TheBorderDipsAndRespawnsThePlayerInALaterFrame) {
  FakeSpawner& spawner = AddSpawner();
  spawner.gameObject().SetActive(true);
  FakeDip& dip = ui->gameObject().AddComponent<FakeDip>();
  Border& border = CreateObject("Border").AddComponent<Border>();
  eng::GameObject& hero = CreateObject("Hero");
  hero.SetTag("Player");
  eng::BoxCollider& heroBody = hero.AddComponent<eng::BoxCollider>();
  eng::GameObject& car = CreateObject("Car");
  eng::BoxCollider& carBody = car.AddComponent<eng::BoxCollider>();

  border.OnTriggerEnter(carBody);
  // A respawn would come a frame late, so without this step the check on the car would pass too
  // early to mean anything.
  Step();
  EXPECT_EQ(dip.dips, 0);
  EXPECT_EQ(spawner.respawns, 0);
  eng::Prefs::SetInt(world(), "FirstTime", 0);  // a first launch changes nothing here
  border.OnTriggerEnter(heroBody);
  // The dip happens inside the trigger call while the respawn waits for the next frame, so the
  // screen starts to darken before the player is moved.
  EXPECT_EQ(dip.dips, 1);
  EXPECT_EQ(spawner.respawns, 0);  // not inside the trigger handling
  Step();
  EXPECT_EQ(spawner.respawns, 1);
  EXPECT_FALSE(spawner.inputBlocked) << "the border asked for the respawn: it lifts the block";
}

TEST_F(SceneHooksTest, TheBorderWithoutASpawnerWarnsInsteadOfFailing) {
  Border& border = CreateObject("Border").AddComponent<Border>();
  refs->playerSpawner = nullptr;
  // Called directly, without a trigger or a frame, to reach the branch where the refs hold no
  // spawner.
  border.RespawnPlayer();
  EXPECT_TRUE(log().Contains("cannot respawn the player"));
}

TEST_F(SceneHooksTest, ACheckPointSwitchesFromIdleToDone) {
  eng::GameObject& idle = CreateObject("Idle");
  eng::GameObject& done = CreateObject("Done");
  done.SetActive(false);
  CheckPointEffect& point = CreateObject("Point").AddComponent<CheckPointEffect>();
  point.idle = &idle.AddComponent<eng::ParticleSystem>();
  point.done = &done.AddComponent<eng::ParticleSystem>();
  // Both switches act on the whole objects of the particle systems, so anything else on those
  // objects is hidden or shown with them.
  point.Done();
  EXPECT_FALSE(idle.activeSelf());
  EXPECT_TRUE(done.activeSelf());
}

// Builds a small enemy skeleton with an upper chest and a right hand under scaled hips. No other
// bones exist, which the missing-bone test relies on.
class BoneTest : public SceneHooksTest {
 protected:
  void SetUp() override {
    SceneHooksTest::SetUp();
    eng::GameObject& enemy = CreateObject("Enemy");
    // Position, yaw and the hips' scale all differ from the defaults, so a prop placed with local
    // and world values mixed up ends in the wrong pose. The chest, for example, lies at (10, 2.8,
    // 0) in the world: 1.4 doubled by the hips.
    enemy.transform().SetPosition({10, 0, 0});
    enemy.transform().SetRotation(eng::Quat::Euler(0, 90, 0));
    animator = &enemy.AddComponent<eng::Animator>();
    eng::GameObject& hips = CreateObject("Hips", &enemy);
    hips.transform().SetLocalScale({2, 2, 2});
    chest = &CreateObject("UpperChest", &hips).transform();
    chest->SetLocalPosition({0, 1.4f, 0});
    hand = &CreateObject("RightHand", &hips).transform();
    hand->SetLocalPosition({0.5f, 1, 0});
  }
  eng::Animator* animator = nullptr;
  eng::Transform* chest = nullptr;
  eng::Transform* hand = nullptr;
};

TEST_F(BoneTest, AWeaponRackSitsOnTheBoneAndShowsTheEnemysKind) {
  eng::GameObject& rack = CreateObject("Rack");
  // Away from the origin, so the zero local position below can only come from the attachment.
  rack.transform().SetPosition({3, 3, 3});
  WeaponSetter& setter = rack.AddComponent<WeaponSetter>();
  eng::GameObject& bat = CreateObject("Bat", &rack);
  eng::GameObject& pipe = CreateObject("Pipe", &rack);
  bat.SetActive(false);
  pipe.SetActive(false);
  setter.weapons = {&bat, &pipe};
  // The kind is an index into the weapon list, so 1 shows the pipe. The bone is left at its
  // default, which is the right hand.
  ASSERT_TRUE(setter.Attach(*animator, 1));
  EXPECT_EQ(rack.transform().parent(), hand);
  EXPECT_EQ(rack.transform().localPosition(), eng::Vec3::zero);
  EXPECT_EQ(rack.transform().localRotation(), eng::Quat::identity);
  EXPECT_TRUE(pipe.activeSelf());
  EXPECT_FALSE(bat.activeSelf());
}

TEST_F(BoneTest, AWeaponKindOutsideTheListOrAMissingBoneChangesNothing) {
  eng::GameObject& rack = CreateObject("Rack");
  WeaponSetter& setter = rack.AddComponent<WeaponSetter>();
  eng::GameObject& bat = CreateObject("Bat", &rack);
  bat.SetActive(false);
  setter.weapons = {&bat};
  // With one weapon in the list, 1 is the first index past the end and -1 lies before the start.
  // Each is refused with one log line, and the rack stays without a parent.
  for (int kind : {1, -1}) {
    EXPECT_FALSE(setter.Attach(*animator, kind));
    EXPECT_EQ(rack.transform().parent(), nullptr);
  }
  EXPECT_EQ(LinesWith(log(), "weapon kind"), 2);
  setter.attachBone = eng::HumanBone::LeftFoot;
  // The kind is valid this time and only the bone is missing. The bat must stay hidden, so the
  // bone has to be found before any weapon is shown.
  EXPECT_FALSE(setter.Attach(*animator, 0));
  EXPECT_FALSE(bat.activeSelf());
  EXPECT_EQ(rack.transform().parent(), nullptr);
}

TEST_F(BoneTest, TheWebHangsOnTheUpperChestUprightAtUnitScale) {
  WebSetter& setter = CreateObject("Webs").AddComponent<WebSetter>();
  eng::GameObject& web = CreateObject("Web");
  web.transform().SetLocalScale({3, 3, 3});
  web.transform().SetRotation(eng::Quat::Euler(10, 20, 30));
  setter.web = &web.transform();
  ASSERT_TRUE(setter.SetWeb(*animator));
  EXPECT_EQ(web.transform().parent(), chest);
  EXPECT_EQ(web.transform().position(), chest->position());
  // The chest is turned by 90 degrees, so upright in the world needs a local rotation that cancels
  // it. The weapon rack differs here: it takes identity as its local rotation and follows the
  // bone.
  EXPECT_EQ(web.transform().rotation(), eng::Quat::identity);  // upright in the world
  // This is the local scale, so the web still grows with the hips' factor of 2.
  EXPECT_EQ(web.transform().localScale(), eng::Vec3::one);
  setter.web = nullptr;
  EXPECT_FALSE(setter.SetWeb(*animator));
}

TEST_F(SceneHooksTest, ThePhoneOfTheWornModelShowsAndHides) {
  eng::GameObject& hero = CreateObject("Hero");
  FakeHeroPhone& data = hero.AddComponent<FakeHeroPhone>();
  eng::GameObject& phone = CreateObject("Phone");
  phone.SetActive(false);
  eng::GameObject& model = CreateObject("Model", &hero);
  // The visual sits on the model while the phone data sits on the hero above it, so the lookup has
  // to climb to the parent.
  PhoneVisual& visual = model.AddComponent<PhoneVisual>();
  visual.ShowPhone();  // no model selected yet: nothing to show
  data.phone = &phone;
  visual.ShowPhone();
  EXPECT_TRUE(phone.activeSelf());
  visual.HidePhone();
  EXPECT_FALSE(phone.activeSelf());
}

TEST_F(SceneHooksTest, TheChosenHeroModelIsShownAndABadChoiceIsReported) {
  struct Case {
    int selected;
    int shown;  // -1: none
  };
  // With two models, 2 is the first index past the end. For the bad choices both models must stay
  // hidden, with no fallback to model 0.
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, -1}, Case{-1, -1}}) {
    eng::Prefs::SetInt(world(), "SelectedHero", c.selected);
    eng::GameObject& holder = CreateObject("Models");
    // Kept inactive while the list is filled; an active holder would wake the loader before it had
    // any models to choose from.
    holder.SetActive(false);
    SkitterLoader& loader = holder.AddComponent<SkitterLoader>();
    std::vector<eng::GameObject*> models;
    for (const char* name : {"Classic", "Stealth"}) {
      models.push_back(&CreateObject(name, &holder));
      models.back()->SetActive(false);
      loader.skinList.push_back(models.back());
    }
    holder.SetActive(true);
    Step();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(models[i]->activeSelf(), i == c.shown) << c.selected;
    if (c.shown < 0) {
      EXPECT_TRUE(log().Contains("is not one of its 2 models")) << c.selected;
    }
  }
}

}  // namespace
}  // namespace game::test

// Registration stands outside the namespaces, so the types are named in full. The component is the
// one base listed; the interfaces the fakes also implement are left out.
SF_REGISTER(game::test::FakeSpawner, "Game.Test.FakeSpawner", SF_BASES(eng::Component));
SF_REGISTER(game::test::FakeTraffic, "Game.Test.FakeTraffic", SF_BASES(eng::Component));
SF_REGISTER(game::test::FakeVehicle, "Game.Test.FakeVehicle", SF_BASES(eng::Component));
SF_REGISTER(game::test::FakeDip, "Game.Test.FakeDip", SF_BASES(eng::Component));
SF_REGISTER(game::test::FakeHeroPhone, "Game.Test.FakeHeroPhone", SF_BASES(eng::Component));
