#include "game/hud/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/mission_schedule.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/swing.h"
#include "tests/game/doubles/switch_on_schedule.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// A scene with the time manager, the input, a hero whose state machine holds two swing states
// and a walk, the two lesson hints and a switched-off scheduler. The state machine itself stands
// still (its states are set by hand): the lesson only reads which state the hero is in.
class TutorialManagerTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    timeManager = &CreateObject("TimeManager").AddComponent<TimeManager>();
    input = &CreateObject("Input").AddComponent<InputManager>();
    eng::GameObject& hero = CreateObject("Hero");
    PlayerManager& player = hero.AddComponent<PlayerManager>();
    machine = &hero.AddComponent<StateMachineController>();
    machine->SetEnabled(false);
    player.fsm = machine;
    swing = &CreateObject("Swing", &hero).AddComponent<Swing>();
    CreateObject("SwingNearGround", &hero).AddComponent<Swing>();
    walk = &CreateObject("Walk", &hero).AddComponent<PlayerStateBase>();
    machine->currentState = walk;

    eng::GameObject& spawnerObject = CreateObject("PlayerSpawner");
    spawnerObject.SetActive(false);  // the hero is already made
    PlayerSpawner& spawner = spawnerObject.AddComponent<PlayerSpawner>();
    spawner.player = &player;
    eng::GameObject& missionsObject = CreateObject("MissionManager");
    missionsObject.SetActive(false);
    missions = &missionsObject.AddComponent<test::SwitchOnSchedule>();
    refs = &CreateObject("SceneReferences").AddComponent<SceneReferences>();
    refs->playerSpawner = &spawner;
    refs->missionManager = missions;

    eng::GameObject& managerObject = CreateObject("TutorialManager");
    manager = &managerObject.AddComponent<TutorialManager>();
    eng::GameObject& hold = CreateObject("SwingTutorial");
    hold.SetActive(false);
    eng::GameObject& release = CreateObject("ReleaseTutorial");
    release.SetActive(false);
    manager->swingTutorial = &hold;
    manager->releaseTutorial = &release;
    Step();
  }
  void TearDown() override { WorldFixture::TearDown(); }

  float Scale() const { return timeManager->expectedTimeScale; }
  bool MissionsOn() const { return missions->gameObject().activeSelf(); }
  bool HoldHintUp() const { return manager->swingTutorial && manager->swingTutorial->activeSelf(); }
  bool ReleaseHintUp() const {
    return manager->releaseTutorial && manager->releaseTutorial->activeSelf();
  }
  // The hero starts swinging with the button held, as the swing button does.
  void StartSwinging() {
    input->SwingPressed();
    machine->currentState = swing;
  }
  void LetGo() {
    input->SwingReleased();
    machine->currentState = walk;
  }
  // Steps until missions come on; the game seconds that took.
  float GameSecondsUntilMissions(float limitRealSeconds) {
    const float from = eng::Time::time(world());
    const bool on = RunUntil([this] { return MissionsOn(); },
                             static_cast<int>(limitRealSeconds / frameDelta()) + 1);
    return on ? eng::Time::time(world()) - from : -1;
  }

  TimeManager* timeManager = nullptr;
  InputManager* input = nullptr;
  StateMachineController* machine = nullptr;
  Swing* swing = nullptr;
  PlayerStateBase* walk = nullptr;
  test::SwitchOnSchedule* missions = nullptr;
  SceneReferences* refs = nullptr;
  TutorialManager* manager = nullptr;
};

TEST_F(TutorialManagerTest, TheLessonStartsInSlowMotionWithTheHoldHint) {
  input->JumpPressed();
  manager->ShowSwingTutorial();
  EXPECT_TRUE(HoldHintUp());
  EXPECT_FLOAT_EQ(Scale(), TutorialManager::kSlowScale);
  EXPECT_FALSE(input->jump);  // a jump held from the landing does not carry into the lesson
  EXPECT_EQ(swing->predecideAnimationIndex, 0);
  StepSeconds(10);  // real time: the slow world does not stretch the wait
  EXPECT_TRUE(HoldHintUp());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), TutorialManager::kSlowScale);
  EXPECT_FALSE(MissionsOn());
}

// A 1.5 s hold opens the release hint in slow motion; letting go ends the lesson at full speed,
// and missions come on 2 s of game time after.
TEST_F(TutorialManagerTest, AHoldOfOneAndAHalfSecondsTeachesTheRelease) {
  manager->ShowSwingTutorial();
  StepSeconds(1);
  StartSwinging();
  Step(2);
  EXPECT_FALSE(HoldHintUp());
  EXPECT_FLOAT_EQ(Scale(), 1);
  StepSeconds(1.3f);
  EXPECT_FALSE(ReleaseHintUp());  // not yet 1.5 s
  StepSeconds(0.3f);
  EXPECT_TRUE(ReleaseHintUp());
  EXPECT_FLOAT_EQ(Scale(), TutorialManager::kSlowScale);
  StepSeconds(3);
  EXPECT_TRUE(ReleaseHintUp());  // held on in slow motion
  LetGo();
  Step(2);
  EXPECT_FALSE(ReleaseHintUp());
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(MissionsOn());
  EXPECT_NEAR(GameSecondsUntilMissions(5), TutorialManager::kMissionsDelay, 0.05f);
  EXPECT_FALSE(manager->guidedSwingRunning());
}

TEST_F(TutorialManagerTest, LettingGoBeforeTheHoldSkipsTheReleaseLesson) {
  manager->ShowSwingTutorial();
  StartSwinging();
  StepSeconds(1);
  LetGo();
  Step();
  EXPECT_FLOAT_EQ(Scale(), 1);
  const float took = GameSecondsUntilMissions(5);
  EXPECT_NEAR(took, TutorialManager::kMissionsDelay, 0.05f);
  EXPECT_EQ(manager->releaseTutorial.Get(), nullptr);  // the lesson is over: the hint is gone
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// A hero who never swings: after 30 s of real time the lesson goes on at full speed.
TEST_F(TutorialManagerTest, NoSwingForThirtySecondsMovesTheLessonOn) {
  manager->ShowSwingTutorial();
  StepSeconds(29.5f);
  EXPECT_TRUE(HoldHintUp());
  EXPECT_FLOAT_EQ(Scale(), TutorialManager::kSlowScale);
  StepSeconds(0.6f);
  EXPECT_FALSE(HoldHintUp());
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_NEAR(GameSecondsUntilMissions(5), TutorialManager::kMissionsDelay, 0.1f);
}

// Held on for over 20 s of real time in slow motion, the swing is let go for him.
TEST_F(TutorialManagerTest, AHoldPastTwentySecondsIsReleasedForHim) {
  manager->ShowSwingTutorial();
  StartSwinging();
  ASSERT_TRUE(RunUntil([this] { return ReleaseHintUp(); }, 200));
  const float shown = eng::Time::unscaledTime(world());
  StepSeconds(19.5f);
  EXPECT_TRUE(ReleaseHintUp());
  EXPECT_TRUE(input->swing);
  ASSERT_TRUE(RunUntil([this] { return !input->swing; }, 120));  // the lesson let go for him
  EXPECT_NEAR(eng::Time::unscaledTime(world()) - shown, TutorialManager::kReleaseWait, 0.05f);
  EXPECT_FALSE(ReleaseHintUp());
  EXPECT_FLOAT_EQ(Scale(), 1);
  machine->currentState = walk;  // the release makes him fall off the web
  EXPECT_NEAR(GameSecondsUntilMissions(5), TutorialManager::kMissionsDelay, 0.05f);
}

TEST_F(TutorialManagerTest, WithoutAHeroTheLessonStillEndsInMissions) {
  refs->playerSpawner = nullptr;
  manager->ShowSwingTutorial();
  StepSeconds(30.2f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_GT(GameSecondsUntilMissions(5), 0);
}

// The level-gated tutorials: the gadget one above level 2, the skill one above level 5, and
// nothing while the game is paused.
struct GateCase {
  int level;
  bool paused;
  bool gadgetOn;
  bool skillOn;
};

class TutorialGateTest : public TutorialManagerTest,
                         public ::testing::WithParamInterface<GateCase> {};

TEST_P(TutorialGateTest, SwitchesTheTutorialsOnByLevel) {
  const GateCase& c = GetParam();
  eng::Prefs::SetInt(world(), "Level", c.level);
  UserData& user = CreateObject("UserData").AddComponent<UserData>();
  refs->userData = &user;
  ASSERT_EQ(user.level(), c.level);
  eng::GameObject& gadget = CreateObject("GadgetTutorial");
  gadget.SetActive(false);
  eng::GameObject& skill = CreateObject("SkillTutorial");
  skill.SetActive(false);
  manager->gadgetTut = &gadget;
  manager->skillTut = &skill;
  timeManager->pause = c.paused;
  Step();
  EXPECT_EQ(gadget.activeSelf(), c.gadgetOn);
  EXPECT_EQ(skill.activeSelf(), c.skillOn);
  if (!c.paused) return;
  timeManager->pause = false;  // the first unpaused frame catches up
  Step();
  EXPECT_EQ(gadget.activeSelf(), c.level > 2);
  EXPECT_EQ(skill.activeSelf(), c.level > 5);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialGateTest,
    ::testing::Values(GateCase{1, false, false, false}, GateCase{2, false, false, false},
                      GateCase{3, false, true, false}, GateCase{5, false, true, false},
                      GateCase{6, false, true, true}, GateCase{6, true, false, false}));

// A tutorial inside a hidden menu is switched on and starts when the menu shows; one that
// finished (its object removed) is not looked for again.
TEST_F(TutorialManagerTest, ATutorialInAHiddenMenuStartsWithTheMenu) {
  eng::Prefs::SetInt(world(), "Level", 3);
  UserData& user = CreateObject("UserData").AddComponent<UserData>();
  refs->userData = &user;
  eng::GameObject& menu = CreateObject("HeroMenu");
  menu.SetActive(false);
  eng::GameObject& gadget = CreateObject("GadgetTutorial", &menu);
  gadget.SetActive(false);
  manager->gadgetTut = &gadget;
  Step();
  EXPECT_TRUE(gadget.activeSelf());
  EXPECT_FALSE(gadget.activeInHierarchy());
  menu.SetActive(true);
  EXPECT_TRUE(gadget.activeInHierarchy());
  world().Destroy(gadget);
  Step(2);
  EXPECT_FALSE(manager->gadgetTut);
}

}  // namespace
}  // namespace game
