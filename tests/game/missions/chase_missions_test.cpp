// The chase missions over the runaway car: stop-the-car (active and reported from the start,
// the notice, a stopped car as an outcome the time-out cannot overtake, the escape, the car
// leaving with the mission) and the robbery (accepted through the talk widget and marked
// active, the dialogue in turn, the stolen item dropped beside the stopped car, the way back to
// the victim's marker, the closing dialogue that stops the clock, the success 1 s of real time
// later, and the robber car gone however it ends).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "game/city/chase/racing_car.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/missions/robery_mission.h"
#include "game/missions/stop_racing_mission.h"
#include "tests/game/missions/fake_dialogue_box.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Runs the stop-the-car and robbery missions against this small car template, with simple
// components recording what the missions tell the UI. Nobody drives: the tests stop the car, mark
// it escaped, call the trigger handlers and tap the dialogue themselves, then step time until a
// result arrives. ChaseTest writes the template before any launch and counts stopped cars. In the
// robbery the steps depend on one another: acceptance, opening dialogue, car, bag, victim, closing
// dialogue, success.
constexpr const char* kCar = R"({
  "components": [ { "type": "Game.RacingCar", "fields": { "target": { "component": "marker" } } } ],
  "children": [ { "name": "Marker", "id": "marker", "components": [
    { "type": "Eng.OffScreenTarget", "fields": { "icon": "car_icon" } } ] } ]
})";

// Records each notice as text and icon joined by a bar, so one comparison of the vector checks
// content, number and order.
class Notices : public eng::Component, public IEmergencyNotice {
  SF_TYPE(Notices)
 public:
  void SetNotification(const std::string& text, const std::string& icon) override {
    shown.push_back(text + "|" + icon);
  }
  std::vector<std::string> shown;
};

// Keeps the mission it was handed, so a test can compare it with the live one.
class TalkWidget : public eng::Component, public IRoberyHud {
  SF_TYPE(TalkWidget)
 public:
  void SetMission(RoberyMission* robbery) override { mission = robbery; }
  eng::Ref<RoberyMission> mission;
};

// The two colliders stand for the hero and for someone else when the tests call the trigger
// handlers of the bag and the victim.
class ChaseTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    // In the template the car's target field refers to its child's marker by id. That marker's
    // car_icon is what the notice is expected to show.
    dir.Write("templates/Car.json", kCar);
    eng::Templates::SetDataDir(world(), dir.path());  // the template list is read when it is set
    heroBody = &hero->AddComponent<eng::BoxCollider>();
    stranger = &CreateObject("Passer-by").AddComponent<eng::BoxCollider>();
    notices = &CreateObject("Notice").AddComponent<Notices>();
    ui->emergeciesUI = notices;
    hub = &CreateObject("Hub").AddComponent<AchievementObserver>();
    refs->achievementObserver = hub;
    // Tells a stopped car from an escaped one: the count is 1 after a stop and 0 after an escape.
    hub->onPlayerStopCar.Add([this] { ++carsStopped; });
  }
  // Inactive cars are searched too, so null means that the car is gone and not merely switched
  // off.
  RacingCar* Car() { return world().FindFirstOfType<RacingCar>(true); }

  eng::BoxCollider* heroBody = nullptr;
  eng::BoxCollider* stranger = nullptr;
  Notices* notices = nullptr;
  AchievementObserver* hub = nullptr;
  int carsStopped = 0;
};

class StopTheCarTest : public ChaseTest {
 protected:
  StopRacingMission& Chase() {
    StopRacingMission& chase = Template<StopRacingMission>("StopTheCar");
    chase.racingCarPrefab = eng::TemplateRef("Car");
    chase.timeLimit = 95;
    // The star limits in seconds. A stop at 60 s lies between 45 and 70 and earns two stars; one
    // at 94.5 s lies between 70 and 95 and earns one.
    chase.conditions.value_1 = 45;
    chase.conditions.value_2 = 70;
    chase.conditions.value_3 = 95;
    return chase;
  }
};

TEST_F(StopTheCarTest, TheChaseIsActiveAndAnnouncedFromItsStart) {
  // Hidden by hand first, so that finding it active later proves the mission showed it.
  clock->SetActive(false);
  StopRacingMission& story = Chase();
  Launch(story);
  StopRacingMission* chase = Live<StopRacingMission>();
  ASSERT_NE(chase, nullptr);
  EXPECT_TRUE(chase->isMissionActive);
  EXPECT_TRUE(chase->trackingSended);
  ASSERT_NE(Car(), nullptr);
  EXPECT_TRUE(Car()->canZip);
  EXPECT_EQ(chase->target.Get(), Car()->target.Get());
  EXPECT_EQ(notices->shown, std::vector<std::string>{"STOP THE CAR!!!|car_icon"});
  StepSeconds(4.9f);
  EXPECT_FALSE(clock->activeSelf()) << "the clock comes after 5 s";
  StepSeconds(0.2f);
  EXPECT_TRUE(clock->activeSelf());
}

// In the second case the car stops at 94.5 s and the success is due at 95.5 s, after the 95 s
// limit. The time-out would fall in between, so the stop itself has to settle the outcome.
TEST_F(StopTheCarTest, StoppingTheCarIsTheOutcomeEvenInTheLastSecond) {
  struct Case {
    float stopAt;
    int stars;
  };
  for (const Case& c : {Case{60, 2}, Case{94.5f, 1}}) {
    SCOPED_TRACE(c.stopAt);
    // Both cases share one fixture, so what the first recorded must go before the second is
    // counted.
    results.clear();
    carsStopped = 0;
    StopRacingMission& story = Chase();
    Launch(story);
    StepSeconds(c.stopAt - frameDelta());
    ASSERT_NE(Car(), nullptr);
    Car()->Stop();
    EXPECT_FALSE(Car()->canZip);
    StepSeconds(0.9f);
    EXPECT_TRUE(results.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(results.size(), 1u) << "the success comes 1 s after the stop";
    EXPECT_TRUE(results[0].success) << "not overtaken by the time-out";
    EXPECT_EQ(results[0].stars, c.stars);
    EXPECT_EQ(carsStopped, 1);
    Step();
    EXPECT_EQ(Car(), nullptr) << "the car leaves with the mission";
    // Switches off this case's scheduler so that it does not run on beside the next launch.
    scheduler->gameObject().SetActive(false);
  }
}

TEST_F(StopTheCarTest, AnEscapeFailsTwoAndAHalfSecondsLater) {
  StopRacingMission& story = Chase();
  Launch(story);
  StepSeconds(50);
  // Set by hand in place of a real getaway; the mission notices it on the next step. The failure
  // falls due at about 52.5 s, far from the 95 s limit, so the clock cannot be its cause.
  Car()->escaped = true;
  Step();
  EXPECT_FALSE(Car()->canZip);
  StepSeconds(2.4f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].stars, 0);
  EXPECT_EQ(carsStopped, 0);
}

TEST_F(StopTheCarTest, TheClockFailsAtOnceAndAnAbandonTakesTheCar) {
  StopRacingMission& story = Chase();
  Launch(story);
  // A time-out has no delay of its own: the result is there 0.1 s past the limit, unlike the waits
  // after a stop or an escape.
  StepSeconds(95.1f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  scheduler->RespawnMission();
  Step();
  ASSERT_NE(Car(), nullptr);
  scheduler->ClearMission();
  Step(2);
  EXPECT_EQ(Car(), nullptr);
  EXPECT_FALSE(clock->activeSelf());
}

// Adds the dialogue and the talk widget. The widget's object starts switched off, so seeing it
// active after a launch shows that the mission turned it on.
class RobberyTest : public ChaseTest {
 protected:
  void SetUp() override {
    ChaseTest::SetUp();
    dialogue = &CreateObject("Dialogue").AddComponent<FakeDialogueBox>();
    ui->dialogueSystemUI = dialogue;
    eng::GameObject& widgetObject = CreateObject("RobberyWidget");
    widgetObject.SetActive(false);
    widget = &widgetObject.AddComponent<TalkWidget>();
    ui->roberyUI = widget;
  }
  RoberyMission& Robbery() {
    RoberyMission& robbery = Template<RoberyMission>("Robbery");
    robbery.robCarPrefab = eng::TemplateRef("Car");
    robbery.timeLimit = 90;
    // Accept taps once for each of these two lines, so a change in their number must be matched
    // there.
    robbery.conversationListBegin = {{"", "Victim", "Help!"}, {"", "Victim", "My bag!"}};
    robbery.conversationListEnd = {{"", "Victim", "Thank you!"}};
    eng::GameObject& victim = CreateObject("Victim", &robbery.gameObject());
    // The victim and the bag each point back to the mission they belong to, and robItem points to
    // the bag. The tests then reach them through the live mission, not through this template.
    victim.AddComponent<RoberyNPC>().mission = &robbery;
    eng::GameObject& item = CreateObject("Bag", &robbery.gameObject());
    item.AddComponent<RoberyItem>().mission = &robbery;
    robbery.robItem = &item.transform();
    return robbery;
  }
  // Hides the fixture's template of the same name, hence the qualified call. Bag, Victim and
  // VictimMarker dereference its result and need a running mission.
  RoberyMission* Live() { return MissionFixture::Live<RoberyMission>(); }
  eng::GameObject& Bag() { return Live()->robItem->gameObject(); }
  RoberyNPC& Victim() { return *Live()->GetComponentInChildren<RoberyNPC>(true); }
  eng::OffScreenTarget& VictimMarker() {
    // Takes the first marker found in the mission's tree, inactive objects included; another
    // marker placed ahead of it would change what the tests read.
    return *Live()->GetComponentInChildren<eng::OffScreenTarget>(true);
  }
  // Talks through the opening dialogue: the chase begins.
  void Accept() {
    // Accepting opens the first line, the first tap brings the second, and the second tap closes
    // the dialogue and sends out the car.
    Live()->MissionAccepted();
    dialogue->Tap();
    dialogue->Tap();
  }

  FakeDialogueBox* dialogue = nullptr;
  TalkWidget* widget = nullptr;
};

TEST_F(RobberyTest, AcceptedItIsActiveReportedAndKeptThroughTheChase) {
  RoberyMission& story = Robbery();
  Launch(story);
  EXPECT_TRUE(widget->gameObject().activeSelf());
  EXPECT_EQ(widget->mission.Get(), Live());
  EXPECT_TRUE(VictimMarker().enabled());
  EXPECT_FALSE(Bag().activeSelf());
  EXPECT_FALSE(Live()->isMissionActive);

  Live()->MissionAccepted();
  // Checked without a step in between: acceptance marks the mission active at once, while the car
  // waits for the end of the dialogue.
  EXPECT_TRUE(Live()->isMissionActive);
  EXPECT_TRUE(Live()->trackingSended) << "its start is reported";
  EXPECT_EQ(dialogue->lines, std::vector<std::string>{"Help!"});
  EXPECT_EQ(Car(), nullptr) << "the robber drives off after the dialogue";
  dialogue->Tap();
  dialogue->Tap();
  EXPECT_EQ(dialogue->lines, (std::vector<std::string>{"Help!", "My bag!"}));
  EXPECT_FALSE(dialogue->open);
  ASSERT_NE(Car(), nullptr);
  EXPECT_TRUE(Live()->missionAccepted);
  EXPECT_FALSE(VictimMarker().enabled());
  EXPECT_EQ(Live()->target.Get(), Car()->target.Get());
  // Stays below the 90 s limit, so the clock cannot be what ends the mission here.
  StepSeconds(80);
  EXPECT_NE(Live(), nullptr) << "the idle rule leaves an accepted robbery alone";
  EXPECT_LT(scheduler->inactiveTimer, 1);
  EXPECT_TRUE(scheduler->missionInprogress);
}

TEST_F(RobberyTest, TheBagGoesBackToTheVictimAndTheSuccessComesInRealTime) {
  RoberyMission& story = Robbery();
  Launch(story);
  Accept();
  StepSeconds(10);
  RacingCar* car = Car();
  car->transform().SetPosition({30, 0, 40});
  // The turn tells world axes from the car's own: the bag must lie at x = 30 - 1 = 29 whichever
  // way the car faces.
  car->transform().SetRotation(eng::Quat::Euler({0, 70, 0}));
  car->Stop();
  EXPECT_TRUE(Bag().activeSelf());
  EXPECT_EQ(Bag().transform().position(), (eng::Vec3{29, 0, 40})) << "1 m to the world's -x";

  // The victim is tried before the bag is collected, and a stranger before the hero, so each
  // refusal is seen before the call that succeeds.
  Victim().OnTriggerEnter(*heroBody);
  EXPECT_FALSE(Live()->delivering()) << "the victim wants the bag first";
  Bag().GetComponent<RoberyItem>()->OnTriggerEnter(*stranger);
  EXPECT_FALSE(Live()->itemCollected) << "only the hero picks the bag up";
  Bag().GetComponent<RoberyItem>()->OnTriggerEnter(*heroBody);
  EXPECT_TRUE(Live()->itemCollected);
  EXPECT_FALSE(Bag().activeSelf());
  EXPECT_TRUE(VictimMarker().enabled()) << "the way back is marked";
  EXPECT_FALSE(car->target->enabled());

  Victim().OnTriggerEnter(*stranger);
  EXPECT_FALSE(Live()->delivering()) << "a passer-by is not the hero";
  Victim().OnTriggerEnter(*heroBody);
  EXPECT_TRUE(Live()->delivering());
  EXPECT_FALSE(clock->activeSelf());
  const float clockAtDelivery = Live()->elapsedTime;
  // Longer than the whole 90 s limit, so a clock still running would have failed the mission by
  // now.
  StepSeconds(100);
  EXPECT_EQ(Live()->elapsedTime, clockAtDelivery) << "no time-out in the closing dialogue";
  EXPECT_TRUE(results.empty());
  dialogue->Tap();
  // Paused once the closing line is tapped away, so the last second has to pass on real time.
  time->pause = true;
  StepSeconds(0.9f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u) << "1 s of real time, paused or not";
  EXPECT_TRUE(results[0].success);
  Step();
  EXPECT_EQ(Car(), nullptr) << "the robber car leaves with the mission";
  EXPECT_FALSE(widget->gameObject().activeSelf());
}

// The 30 s before acceptance are not counted: the limit runs from the chase, with no result at
// 89.9 s and a failure by 90.1 s. Counted from the launch, it would have come 60 s into the chase.
TEST_F(RobberyTest, TheClockFailsTheChaseAndTakesTheCar) {
  RoberyMission& story = Robbery();
  Launch(story);
  StepSeconds(30);
  Accept();
  StepSeconds(89.9f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  Step();
  EXPECT_EQ(Car(), nullptr);
  EXPECT_FALSE(widget->gameObject().activeSelf());
}

// Abandoned on the first line, before a car exists. The tap that would end the dialogue never
// comes, so clearing the mission has to close the box and hide the widget.
TEST_F(RobberyTest, AbandonedInTheDialogueItLetsTheHeroGo) {
  RoberyMission& story = Robbery();
  Launch(story);
  Live()->MissionAccepted();
  ASSERT_TRUE(dialogue->open);
  scheduler->ClearMission();
  Step();
  EXPECT_FALSE(dialogue->open);
  EXPECT_FALSE(widget->gameObject().activeSelf());
  dialogue->Tap();  // nobody listens any more
  Step();
  EXPECT_EQ(Car(), nullptr);
}

}  // namespace
}  // namespace game::test

// Registered at file scope, after both classes are defined. The full name works although they sit
// in an unnamed namespace, because within this file its members are visible in game::test.
SF_REGISTER(game::test::Notices, "Test.Notices", SF_BASES(eng::Component));
SF_REGISTER(game::test::TalkWidget, "Test.TalkWidget", SF_BASES(eng::Component));
