// Find the cat: the widget accepts by itself within 2 m and lights the quest-giver's effect from
// 10 m; the opening dialogue leads line by line to the search, with the arrow on the cat; the
// ring around the cat point by distance; only the hero works the two points (not a pedestrian,
// not a car); the closing dialogue stops the clock and the success follows 1 s later; the search
// times out; an abandon puts the widget, the arrow, the dialogue and the clock away.
#include "game/missions/find_cat_mission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/ui/mission_hud/find_cat_mission_ui.h"
#include "tests/game/missions/fake_dialogue_box.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Plays the cat search from the quest-giver's dialogue to the delivery, using the real widget with
// a recording arrow and dialogue box. Search builds the mission template with the cat 40 m away,
// and after Launch the Accept helper walks the hero up and taps through the opening lines.
// Touching the cat or the delivery point is simulated by calling OnTriggerEnter with a chosen
// collider. The tests look up points, ring and cat through the live mission rather than keep
// pointers from the template.
class Arrow : public eng::Component, public INavigator {
  SF_TYPE(Arrow)
 public:
  void SetTarget(eng::Transform* to) override { target = to; }
  eng::Ref<eng::Transform> target;
};

class FindCatMissionTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    heroBody = &hero->AddComponent<eng::BoxCollider>();
    // The pedestrian and the car are bodies with tags of their own, passed to the points by hand
    // to show that they change nothing.
    eng::GameObject& walker = CreateObject("Pedestrian");
    walker.SetTag("Pedestrian");
    pedestrian = &walker.AddComponent<eng::BoxCollider>();
    eng::GameObject& traffic = CreateObject("TrafficCar");
    traffic.SetTag("Car");
    car = &traffic.AddComponent<eng::BoxCollider>();
    dialogue = &CreateObject("DialogueBox").AddComponent<FakeDialogueBox>();
    ui->dialogueSystemUI = dialogue;
    eng::GameObject& widgetObject = CreateObject("FindCatHud");
    widget = &widgetObject.AddComponent<FindCatMissionUI>();
    arrow = &CreateObject("Navigator", &widgetObject).AddComponent<Arrow>();
    // Arrow and widget both start hidden, so a test that finds them active knows the mission
    // switched them on.
    arrow->gameObject().SetActive(false);
    widget->navigation = arrow;
    widgetObject.SetActive(false);
    ui->findCatMissionUI = widget;
  }

  // Returns the template before it is launched, so a test can still change it, as the time-out
  // test does with its limit.
  FindCatMission& Search() {
    FindCatMission& m = Template<FindCatMission>("FindCat");
    m.conditions.value_1 = 45;
    m.conditions.value_2 = 60;
    m.conditions.value_3 = 90;
    m.conversationListBegin = {{"", "Gran", "My cat!"}, {"", "Gran", "Please"}, {"", "Gran", "Go"}};
    m.conversationListEnd = {{"", "Gran", "Thank you"}, {"", "Gran", "Bye"}};
    eng::GameObject& effect = CreateObject("Effect", &m.gameObject());
    effect.SetActive(false);
    m.indicatorEffect = &effect;
    eng::GameObject& lost = CreateObject("Cat", &m.gameObject());
    // Relative to the mission, which stands at the origin in these tests. A hero at {40, 0, d} is
    // therefore d metres from the cat.
    lost.transform().SetLocalPosition({40, 0, 0});
    FindCatMissionCatPoint& point = lost.AddComponent<FindCatMissionCatPoint>();
    point.mission = &m;
    eng::GameObject& ring = CreateObject("Ring", &lost);
    point.checkPoint = &ring;
    m.cat = &lost.transform();
    CreateObject("Deliver", &m.gameObject()).AddComponent<FindCatMissionDeliverPoint>().mission =
        &m;
    return m;
  }

  FindCatMission* Live() { return MissionFixture::Live<FindCatMission>(); }
  FindCatMissionCatPoint& CatPoint() {
    return *Live()->cat->GetComponent<FindCatMissionCatPoint>();
  }
  FindCatMissionDeliverPoint& DeliverPoint() {
    return *Live()->GetComponentInChildren<FindCatMissionDeliverPoint>(true);
  }
  eng::GameObject& Ring() { return *CatPoint().checkPoint.Get(); }

  // Walks up to the quest-giver and taps through the opening dialogue.
  void Accept() {
    // Inside the 2 m limit, so the next step opens the dialogue with its first line.
    HeroAt({0, 0, 1.5f});
    Step();
    // Two taps bring up the second and third lines, and the third tap closes the box and starts
    // the search.
    for (int i = 0; i < 3; ++i) dialogue->Tap();
  }

  eng::BoxCollider* heroBody = nullptr;
  eng::BoxCollider* pedestrian = nullptr;
  eng::BoxCollider* car = nullptr;
  FakeDialogueBox* dialogue = nullptr;
  FindCatMissionUI* widget = nullptr;
  Arrow* arrow = nullptr;
};

TEST_F(FindCatMissionTest, TheWidgetAcceptsWithinTwoMetresAndTheDialogueLeadsToTheSearch) {
  Launch(Search());
  FindCatMission* m = Live();
  EXPECT_TRUE(widget->gameObject().activeSelf());
  EXPECT_FALSE(m->cat->gameObject().activeSelf()) << "hidden until the search";
  EXPECT_TRUE(m->target->enabled());
  struct Place {
    float z;
    bool effect;
  };
  // The effect is lit at exactly 10 m and off at 9.5 m, so the limit itself belongs to the lit
  // side.
  for (const Place p : {Place{30, true}, Place{10, true}, Place{9.5f, false}}) {
    HeroAt({0, 0, p.z});
    Step();
    EXPECT_EQ(m->indicatorEffect->activeSelf(), p.effect) << "at " << p.z << " m";
  }
  HeroAt({0, 0, 2});
  Step();
  EXPECT_FALSE(m->isMissionActive) << "2 m is not yet within 2 m";
  HeroAt({0, 0, 1.9f});
  Step();
  EXPECT_TRUE(m->isMissionActive);
  EXPECT_TRUE(m->trackingSended);
  ASSERT_EQ(dialogue->lines, (std::vector<std::string>{"My cat!"}));
  dialogue->Tap();
  dialogue->Tap();
  EXPECT_EQ(dialogue->lines.back(), "Go");
  // Showing the last line is not enough. The mission counts as accepted only after the tap that
  // dismisses it.
  EXPECT_FALSE(m->missionAccepted);
  dialogue->Tap();
  EXPECT_TRUE(m->missionAccepted);
  EXPECT_FALSE(dialogue->open);
  EXPECT_FALSE(m->target->enabled());
  EXPECT_TRUE(m->cat->gameObject().activeSelf());
  EXPECT_EQ(arrow->target.Get(), m->cat.Get());
  EXPECT_TRUE(arrow->gameObject().activeSelf());
  // The mission no longer listens to the box, so a stray tap shows no further line.
  dialogue->Tap();
  EXPECT_EQ(dialogue->lines.size(), 3u) << "the box is let go after the last line";
}

TEST_F(FindCatMissionTest, TheRingShowsFromSevenToTwentyMetres) {
  Launch(Search());
  Accept();
  struct Case {
    float distance;
    bool shown;
  };
  // Both limits count as inside: the ring shows at exactly 7 and 20 m and is hidden at 6 and 21 m.
  for (const Case c : {Case{6, false}, Case{7, true}, Case{20, true}, Case{21, false}}) {
    HeroAt({40, 0, c.distance});
    Step();
    EXPECT_EQ(Ring().activeSelf(), c.shown) << c.distance << " m";
  }
}

TEST_F(FindCatMissionTest, OnlyTheHeroWorksThePoints) {
  Launch(Search());
  Accept();
  FindCatMission* m = Live();
  for (eng::BoxCollider* other : {pedestrian, car}) {
    SCOPED_TRACE(other->gameObject().name());
    CatPoint().OnTriggerEnter(*other);
    EXPECT_FALSE(m->catCollected);
  }
  // Order matters: the hero himself cannot deliver before the cat is collected, and the same call
  // works further down.
  DeliverPoint().OnTriggerEnter(*heroBody);
  EXPECT_FALSE(m->delivering()) << "no cat, nothing to deliver";
  CatPoint().OnTriggerEnter(*heroBody);
  EXPECT_TRUE(m->catCollected);
  EXPECT_FALSE(m->cat->gameObject().activeSelf());
  EXPECT_TRUE(m->target->enabled()) << "the marker leads back";
  EXPECT_FALSE(arrow->gameObject().activeSelf());
  // Tried again once the cat is collected, because before that the delivery point turns everyone
  // away and the check would prove nothing about who touches it.
  for (eng::BoxCollider* other : {pedestrian, car}) {
    DeliverPoint().OnTriggerEnter(*other);
    EXPECT_FALSE(m->delivering());
  }
  DeliverPoint().OnTriggerEnter(*heroBody);
  EXPECT_TRUE(m->delivering());
}

TEST_F(FindCatMissionTest, TheClosingDialogueStopsTheClockAndTheSuccessFollows) {
  Launch(Search());
  Accept();
  // Puts the search between the 45 and 60 s limits, so 60 and 90 are beaten and two stars are due.
  StepSeconds(50);
  FindCatMission* m = Live();
  CatPoint().OnTriggerEnter(*heroBody);
  DeliverPoint().OnTriggerEnter(*heroBody);
  EXPECT_FALSE(clock->activeSelf());
  EXPECT_EQ(dialogue->lines.back(), "Thank you");
  const float atDelivery = m->elapsedTime;
  StepSeconds(60);
  // Exact equality is right here, since nothing may be added to the time while the box is open.
  EXPECT_EQ(m->elapsedTime, atDelivery) << "no time-out during the closing dialogue";
  EXPECT_TRUE(results.empty());
  // The first tap moves on from "Thank you" to "Bye" and the second closes the box. The one-second
  // delay runs from that second tap, bracketed by the waits of 0.9 and 0.2 s.
  dialogue->Tap();
  dialogue->Tap();
  EXPECT_FALSE(dialogue->open);
  StepSeconds(0.9f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 2) << "50 s against 45/60/90";
  Step();
  EXPECT_FALSE(widget->gameObject().activeSelf());
}

TEST_F(FindCatMissionTest, TheSearchTimesOut) {
  FindCatMission& story = Search();
  story.timeLimit = 90;
  Launch(story);
  Accept();
  // Half a second short of the 90 s limit. The next second takes the search past it.
  StepSeconds(89.5f);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(clock->activeSelf());
  StepSeconds(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].stars, 0);
  EXPECT_FALSE(widget->gameObject().activeSelf());
  EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(FindCatMissionTest, AbandonedInTheDialogueItPutsEverythingAway) {
  Launch(Search());
  // Close enough to open the dialogue, and with no tap after it the abandon falls in the middle of
  // the conversation.
  HeroAt({0, 0, 1});
  Step();
  ASSERT_TRUE(dialogue->open);
  scheduler->ClearMission();
  Step();
  EXPECT_FALSE(dialogue->open);
  // An empty event means the mission has unsubscribed, so later taps cannot reach a mission that
  // is gone.
  EXPECT_TRUE(dialogue->click.empty());
  EXPECT_FALSE(widget->gameObject().activeSelf());
  EXPECT_FALSE(clock->activeSelf());
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::Arrow, "Test.Arrow", SF_BASES(eng::Component));
