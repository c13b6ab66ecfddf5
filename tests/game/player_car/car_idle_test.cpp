// Riding the runaway car: held on its roof, the finishing move's webs and braking down to a stop,
// the escape after 20 s, every way off the car, and the time scale the finishing move changed
// set back on each of them.
#include "game/player/car/car_idle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/off_screen_target.h"
#include "game/city/chase/racing_car.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/states_ref.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

using eng::Vec3;

class CarIdleTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    eng::LoadLayers(world().data(), SF_TEST_DATA_DIR);
    eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
    // The shipped clips of the moves, alone: the finishing move's events and their timing; and
    // the car's sounds.
    for (const char* file : {"player/traversal_clips.json", "city/car_sounds.json"}) {
      std::ifstream shipped(std::string(SF_TEST_DATA_DIR "/assets/") + file);
      data_.Write(std::string("assets/") + file,
                  std::string(std::istreambuf_iterator<char>(shipped), {}));
    }
    eng::Assets::SetDataDir(world(), data_.path());
    input = &CreateObject("input").AddComponent<InputManager>();
    input->SetEnabled(false);  // the test sets the buttons
    time = &CreateObject("time").AddComponent<TimeManager>();
    BuildHero();
    body = &root->AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    anim = &root->AddComponent<eng::AnimationPlayer>();
    anim->SetClips(eng::Assets::Load<eng::ClipTable>(world(), "TraversalClips"));
    fsm->animPlayer = anim;
    model = &CreateObject("model", root).transform();
    jump = &AddState<TestState>("jump");
    cornerJump = &AddState<TestState>("cornerJump");
    landFallDam = &AddState<TestState>("landFallDam");
    states->jump = jump;
    states->cornerJump = cornerJump;
    states->landFallDam = landFallDam;
    dodge = &AddState<TestState>("dodge");
    hub = &root->AddComponent<FakeHub>();
    hub->dodge = dodge;
    fsm->combatManager = hub;
    ride = &CreateObject("carAction", root).AddComponent<CarIdle>();
    ride->rb = body;
    ride->model = model;
    ride->animPlayer = anim;
    ride->canZip = false;
    ride->idleAnim.clip = "CarRide";
    ride->finishAnim.clip = "CarFinish";
    states->carAction = ride;

    eng::GameObject& loop = CreateObject("Route");
    const Vec3 corners[] = {{0, 0, 0}, {300, 0, 0}, {300, 0, 300}, {0, 0, 300}};
    for (int i = 0; i < 4; ++i) {
      CreateObject("Waypoint_" + std::to_string(i), &loop).transform().SetPosition(corners[i]);
    }
    route = &loop.AddComponent<Route>();
    route->BuildFromChildren(loop.transform());
    random().ScriptInts({0});
    car = eng::Templates::Instantiate(world(), "RacingCar", Vec3{}, eng::Quat::identity, nullptr)
              ->GetComponent<RacingCar>();
    car->route = route;
    zipPoint = car->transform().Find("ZipPoint");
    Step(2);
  }
  void TearDown() override { PlayerRigFixture::TearDown(); }

  void Board() {
    ride->SetCarTransform(zipPoint);
    ASSERT_TRUE(fsm->ChangeState(ride));
  }
  bool Riding() const { return fsm->GetCurrentState() == ride; }
  // Press attack once: the finishing move begins and its events run on.
  void BeginFinish(bool holdAttack) {
    input->attack = true;
    Step(1);
    input->attack = holdAttack;
    ASSERT_TRUE(ride->finishing);
  }

  eng::test::TempDataDir data_;
  InputManager* input = nullptr;
  TimeManager* time = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::AnimationPlayer* anim = nullptr;
  eng::Transform* model = nullptr;
  TestState* jump = nullptr;
  TestState* cornerJump = nullptr;
  TestState* landFallDam = nullptr;
  TestState* dodge = nullptr;
  FakeHub* hub = nullptr;
  CarIdle* ride = nullptr;
  Route* route = nullptr;
  RacingCar* car = nullptr;
  eng::Transform* zipPoint = nullptr;
};

TEST_F(CarIdleTest, RidesOnTheRoofAndGetsOffByJumping) {
  ASSERT_NE(zipPoint, nullptr);
  Board();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(zipPoint->gameObject().layer(), eng::Layers::NameToLayer(world(), "NoRender"));
  EXPECT_FALSE(car->target->enabled()) << "the car's marker hides while he rides it";
  EXPECT_EQ(ride->car.Get(), car);
  input->move = {1, 1};  // the stick does nothing up here
  StepSeconds(1);
  EXPECT_TRUE(Riding());
  EXPECT_GT(car->transform().position().x, 20) << "the car drove on";
  EXPECT_LT((root->transform().position() - (zipPoint->position() + Vec3{0, 1, 0})).Magnitude(),
            0.6f)
      << "and he went with it";
  input->jump = true;
  Step(1);
  EXPECT_EQ(fsm->GetCurrentState(), jump);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(zipPoint->gameObject().layer(), eng::Layers::NameToLayer(world(), "ZipPoint"));
  EXPECT_TRUE(car->target->enabled());
}

TEST_F(CarIdleTest, HoldingThePullBrakesTheCarToAStop) {
  int stopped = 0;
  car->carStopped.Add([&] { ++stopped; });
  Board();
  BeginFinish(true);
  ASSERT_TRUE(RunUntil([&] { return !Riding(); }, 60 * 10));
  EXPECT_TRUE(ride->webHold1.Get() == nullptr && ride->webHold2.Get() == nullptr);
  EXPECT_EQ(fsm->GetCurrentState(), walk);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(car->speed, 0);
  EXPECT_FALSE(car->escaped);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
}

TEST_F(CarIdleTest, LettingGoOfThePullKeepsTheSpeedReached) {
  Board();
  BeginFinish(false);
  ASSERT_TRUE(RunUntil([&] { return ride->pulling; }, 60 * 3));
  EXPECT_FLOAT_EQ(car->speed, 30) << "released: no braking";
  input->attack = true;
  StepSeconds(1);
  const float reached = car->speed;
  EXPECT_NEAR(reached, 21, 0.5f);
  input->attack = false;
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(car->speed, reached);
  input->attack = true;
  StepSeconds(0.5f);
  EXPECT_LT(car->speed, reached - 4);
}

TEST_F(CarIdleTest, TwentySecondsWithoutStoppingLetTheCarEscape) {
  Board();
  BeginFinish(false);  // never held: the car never slows
  // Counted in game time, from the press: the move's own slow motion stretches it.
  ASSERT_TRUE(RunUntil([&] { return ride->pullTimer > 19.8f; }, 60 * 25));
  EXPECT_TRUE(Riding());
  ASSERT_TRUE(RunUntil([&] { return !Riding(); }, 60));
  EXPECT_EQ(fsm->GetCurrentState(), landFallDam);
  EXPECT_TRUE(car->escaped);
  EXPECT_FLOAT_EQ(car->speed, car->baseSpeed);
  EXPECT_NEAR(ride->pullTimer, 20, 0.1f);
}

TEST_F(CarIdleTest, TheCarDestroyedUnderHimLeavesHimWalking) {
  Board();
  StepSeconds(0.5f);
  world().Destroy(car->gameObject());
  Step(2);
  EXPECT_EQ(fsm->GetCurrentState(), walk);
  EXPECT_NE(root->GetComponent<StateMachineController>(), nullptr) << "he was not taken with it";
  EXPECT_FALSE(body->isKinematic());
}

// The finishing move slows time (0.5 from the yoink web, 0.2 from its slow-motion event) and sets
// it back only at its own end: every other way off the car must set it back too.
TEST_F(CarIdleTest, EveryWayOffTheCarSetsTheTimeScaleBack) {
  struct Case {
    const char* name;
    bool yoink;  // slowed by the yoink web, else by the finishing move's slow motion
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"jump after the yoink web", true, [this] { input->jump = true; }},
      {"swing in slow motion", false, [this] { input->swing = true; }},
      {"car destroyed in slow motion", false, [this] { world().Destroy(car->gameObject()); }},
      {"escape in slow motion", false, [this] { ride->pullTimer = ride->pullTimeLimit; }},
      {"dodge after the yoink web", true, [this] { input->dodge = true; }},
  };
  eng::Ref<RacingCar> carRef = car;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!carRef.Get()) {
      car = eng::Templates::Instantiate(world(), "RacingCar", Vec3{}, eng::Quat::identity, nullptr)
                ->GetComponent<RacingCar>();
      car->route = route;
      carRef = car;
      zipPoint = car->transform().Find("ZipPoint");
      Step(1);
    }
    fsm->ChangeState(walk);
    Board();
    BeginFinish(false);
    if (c.yoink) {
      ride->WebYoink();
    } else {
      ride->SlowTime();
    }
    ASSERT_LT(time->expectedTimeScale, 1);
    c.leave();
    Step(2);
    EXPECT_FALSE(Riding());
    EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
    input->jump = input->swing = input->dodge = false;
  }
}

// A dodge takes him off the car into the dodge the combat hub picks, at once, wherever the ride
// is: the car keeps the speed it had (braking ends with the brakes' sound and smoke) and has not
// escaped.
TEST_F(CarIdleTest, ADodgeLeavesTheCarAtOnceAndTheCarKeepsItsSpeed) {
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"riding", [] {}},
      {"the finishing move begun", [this] { BeginFinish(false); }},
      {"braking",
       [this] {
         BeginFinish(false);
         ASSERT_TRUE(RunUntil([&] { return ride->pulling; }, 60 * 3));
         input->attack = true;
         StepSeconds(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->ChangeState(walk);
    car->speed = car->baseSpeed;
    Board();
    c.before();
    ASSERT_TRUE(Riding());
    const float speed = car->speed;
    input->dodge = true;
    Step(1);
    input->dodge = input->attack = false;
    EXPECT_EQ(fsm->GetCurrentState(), dodge);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(zipPoint->gameObject().layer(), eng::Layers::NameToLayer(world(), "ZipPoint"));
    EXPECT_FALSE(car->escaped);
    EXPECT_NEAR(car->speed, speed, car->kBrakeRate * frameDelta());
    EXPECT_FALSE(car->brakeSound->isPlaying());
    StepSeconds(0.5f);
    EXPECT_NEAR(car->speed, speed, car->kBrakeRate * frameDelta()) << "nobody brakes it now";
  }
}

}  // namespace
}  // namespace game::test
