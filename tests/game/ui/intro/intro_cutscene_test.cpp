#include "game/ui/intro/intro_cutscene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_player.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/input/input_manager.h"
#include "game/ui/intro/intro_cutscene_web.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// The cutscene as the scene lays it out: a 4 s timeline with a shot that is on throughout, the
// HUD shown, the spawner's object switched off, the skip button showing, and the input.
class IntroCutsceneTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    auto timeline = std::make_unique<eng::Timeline>();
    timeline->name = "TestIntro";
    timeline->duration = 4;
    timeline->activation.push_back({"Shot", {{0, 4}}});
    eng::Timelines::Add(world(), std::move(timeline));
    CreateObject("TimeManager").AddComponent<TimeManager>();
    input = &CreateObject("Input").AddComponent<InputManager>();
    hud = &CreateObject("HUD");
    spawner = &CreateObject("PlayerSpawner");
    spawner->SetActive(false);
    skip = &CreateObject("SkipButton");
  }
  void Build() {
    cutsceneObject = &CreateObject("IntroCutscene");
    cutsceneObject->SetActive(false);
    shot = &CreateObject("Shot", cutsceneObject.Get());
    shot->SetActive(false);
    timeline = &cutsceneObject->AddComponent<eng::TimelinePlayer>();
    timeline->SetTimeline(*eng::Timelines::Find(world(), "TestIntro"));
    cutscene = &cutsceneObject->AddComponent<IntroCutscene>();
    cutscene->ingameUI = hud;
    cutscene->spawner = spawner;
    cutscene->timeline = timeline;
    cutscene->skipButton = skip;
    cutsceneObject->SetActive(true);
    Step();
  }
  int FirstTime() { return eng::Prefs::GetInt(world(), IntroCutscene::kFirstTimeKey, 0); }

  InputManager* input = nullptr;
  eng::GameObject* hud = nullptr;
  eng::GameObject* spawner = nullptr;
  eng::GameObject* skip = nullptr;
  eng::Ref<eng::GameObject> cutsceneObject;
  eng::Ref<eng::GameObject> shot;
  eng::TimelinePlayer* timeline = nullptr;
  eng::Ref<IntroCutscene> cutscene;
};

TEST_F(IntroCutsceneTest, AFirstLaunchPlaysTheCutsceneWithTheHudHiddenAndInputBlocked) {
  Build();
  EXPECT_TRUE(timeline->playing());
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(spawner->activeSelf());
  EXPECT_TRUE(skip->activeSelf());
  EXPECT_TRUE(input->disableInput);
  input->SwingPressed();
  EXPECT_FALSE(input->swing);
}

// However it stops (played to its end, Esc, the skip button), the same follows: the hero comes
// in and the HUD back at once, and the first launch is marked done 2.5 s of game time later.
enum class StopBy { End, Escape, Button };

class IntroStopTest : public IntroCutsceneTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(IntroStopTest, EveryStopLeadsToTheHeroAndTheMarkTwoAndAHalfSecondsLater) {
  Build();
  StepSeconds(1);
  switch (GetParam()) {
    case StopBy::End:
      ASSERT_TRUE(RunUntil([this] { return !timeline->playing(); }, 400));
      break;
    case StopBy::Escape:
      // Pressed as the window feeds it: at the start of a frame.
      world().pollEvents = [](eng::World& w) { w.input().KeyDown(eng::Key::Escape); };
      Step();
      world().pollEvents = nullptr;
      break;
    case StopBy::Button:
      world().CallOperation(*cutsceneObject.Get(), "Skip");
      break;
  }
  const float stoppedAt = eng::Time::time(world());
  EXPECT_FALSE(timeline->playing());
  EXPECT_FALSE(shot->activeSelf());  // the shots go back to how they were
  EXPECT_TRUE(spawner->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_FALSE(cutsceneObject->activeSelf());
  EXPECT_TRUE(input->disableInput);
  ASSERT_TRUE(RunUntil([this] { return FirstTime() == 1; }, 400));
  EXPECT_NEAR(eng::Time::time(world()) - stoppedAt, IntroCutscene::kSwingTutorialDelay, 0.05f);
  EXPECT_FALSE(input->disableInput);
  StepSeconds(2.6f);
  EXPECT_FALSE(cutscene);  // removed 5 s after the stop
  EXPECT_TRUE(hud->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Stops, IntroStopTest,
                         ::testing::Values(StopBy::End, StopBy::Escape, StopBy::Button));

TEST_F(IntroCutsceneTest, QuittingBeforeTheMarkLeavesTheFirstLaunchOpen) {
  Build();
  world().CallOperation(*cutsceneObject.Get(), "Skip");
  StepSeconds(2.3f);
  EXPECT_EQ(FirstTime(), 0);
}

TEST_F(IntroCutsceneTest, ALaterLaunchSwitchesTheSpawnerAndHudOnAndPlaysNothing) {
  eng::Prefs::SetInt(world(), IntroCutscene::kFirstTimeKey, 1);
  hud->SetActive(false);
  Build();
  EXPECT_TRUE(spawner->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_FALSE(input->disableInput);
  EXPECT_FALSE(cutscene);  // gone at the end of its first frame, its shots with it
  EXPECT_FALSE(shot);
}

// The first web shot slows the world to 0.13 for 0.1 s of game time; both take their web away
// when the timeline switches them off.
TEST_F(IntroCutsceneTest, TheFirstWebShotSlowsTheWorldForAMoment) {
  TimeManager* time = TimeManager::instance(world());
  eng::GameObject& hand = CreateObject("Hand");
  eng::GameObject& target = CreateObject("Target");
  target.transform().SetPosition({0, 20, 10});
  eng::GameObject& shotObject = CreateObject("Web1");
  shotObject.SetActive(false);
  IntroCutsceneWeb1& web1 = shotObject.AddComponent<IntroCutsceneWeb1>();
  web1.hand = &hand.transform();
  web1.target = &target.transform();
  shotObject.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(time->expectedTimeScale, IntroCutsceneWeb1::kSlowScale);
  const float from = eng::Time::time(world());
  ASSERT_TRUE(RunUntil([time] { return time->expectedTimeScale == 1; }, 200));
  EXPECT_NEAR(eng::Time::time(world()) - from, IntroCutsceneWeb1::kSlowSeconds, 0.02f);
}

}  // namespace
}  // namespace game
