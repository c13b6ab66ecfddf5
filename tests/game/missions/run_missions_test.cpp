// The run missions: the delivery run (pick-up, drop-offs counted once each on the HUD, the
// backpack on the hero while he carries, success 3 s after the last drop-off, everything put
// away on an end or an abandon) and the checkpoint run (one checkpoint shown at a time, 30 s
// given back at each, success 1 s after the last, the clock's time-out).
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/missions/mission_interactor.h"
#include "game/missions/shipping_mission.h"
#include "game/missions/shipping_points.h"
#include "game/missions/traversal_mission.h"
#include "game/missions/traversal_points.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// Stands in for the delivery HUD and keeps every count it is given, in order, so a drop-off
// counted twice or skipped shows up in the list.
class DeliveryCount : public eng::Component, public IShippingHud {
  SF_TYPE(DeliveryCount)
 public:
  void SetComplete(int count) override { counts.push_back(count); }
  std::vector<int> counts;
};

// Adds to the mission scene what a run needs: a collider for the hero, two models with a backpack
// each, a hidden HUD and a stranger's collider. The tests call the trigger handlers with these
// colliders themselves, so nobody has to walk anywhere.
class RunMissionTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    heroBody = &hero->AddComponent<eng::BoxCollider>();
    PlayerData& data = hero->AddComponent<PlayerData>();
    for (int i = 0; i < 2; ++i) {
      eng::GameObject& model = CreateObject("Model", hero);
      PlayerModel& m = model.AddComponent<PlayerModel>();
      eng::GameObject& pack = CreateObject("BackPack", &model);
      pack.SetActive(false);
      m.backPack = &pack;
      packs.push_back(&pack);
      data.models.push_back(&m);
    }
    CreateObject("Interactor", hero).AddComponent<MissionInteractor>();
    eng::GameObject& hudObject = CreateObject("DeliveryHud");
    hudObject.SetActive(false);
    count = &hudObject.AddComponent<DeliveryCount>();
    ui->shippingMissionUI = count;
    eng::GameObject& passer = CreateObject("Passer-by");
    stranger = &passer.AddComponent<eng::BoxCollider>();
  }
  // True only when both models show their pack, so a mission that dresses just one of them does
  // not count as carrying.
  bool Carrying() const {
    for (const eng::GameObject* p : packs) {
      if (!p->activeSelf()) return false;
    }
    return true;
  }
  bool HudShown() const { return count->gameObject().activeSelf(); }

  eng::BoxCollider* heroBody = nullptr;
  eng::BoxCollider* stranger = nullptr;
  std::vector<eng::GameObject*> packs;
  DeliveryCount* count = nullptr;
};

class DeliveryTest : public RunMissionTest {
 protected:
  // Builds a template with a start point and the given number of drop-offs, each pointing back at
  // its mission. It has to be complete before Launch, because the scheduler plays a copy of it.
  ShippingMission& Delivery(int dropOffs) {
    ShippingMission& run = Template<ShippingMission>("Delivery");
    eng::GameObject& start = CreateObject("Start", &run.gameObject());
    start.AddComponent<ShippingMissionStartPoint>().shippingMission = &run;
    run.startPos = &start.transform();
    for (int i = 0; i < dropOffs; ++i) {
      eng::GameObject& point = CreateObject("DropOff", &run.gameObject());
      point.AddComponent<ShippingMissionEndPoint>().shippingMission = &run;
      run.endPos.emplace_back(&point.transform());
    }
    return run;
  }
  // Gives the live copy and not the template that Delivery returned. It is null once the run is
  // over, so the helpers below may be used only while the run lasts.
  ShippingMission* Run() { return Live<ShippingMission>(); }
  ShippingMissionStartPoint& StartPoint() {
    return *Run()->startPos->gameObject().GetComponent<ShippingMissionStartPoint>();
  }
  eng::GameObject& Point(int i) { return Run()->endPos[i]->gameObject(); }
  ShippingMissionEndPoint& DropOff(int i) {
    return *Run()->endPos[i]->gameObject().GetComponent<ShippingMissionEndPoint>();
  }
};

TEST_F(DeliveryTest, EachDropOffCountsOnceAndTheLastEndsTheRunThreeSecondsLater) {
  ShippingMission& story = Delivery(3);
  Launch(story);
  EXPECT_EQ(count->counts, std::vector<int>{0});
  EXPECT_FALSE(Run()->endPos[0]->gameObject().activeSelf()) << "hidden until the pick-up";
  // The drop-off is asked directly, since its object is still hidden. It must refuse without
  // counting anything, and the list of counts at the end would show an extra entry otherwise.
  EXPECT_FALSE(DropOff(0).shippingMission->DestinationReached()) << "nothing carried yet";
  StartPoint().OnTriggerEnter(*stranger);
  EXPECT_FALSE(Run()->itemCollected) << "only the hero picks up";

  StartPoint().OnTriggerEnter(*heroBody);
  const ShippingMission* run = Run();
  EXPECT_TRUE(run->itemCollected);
  EXPECT_TRUE(run->isMissionActive);
  EXPECT_TRUE(run->trackingSended);
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(Carrying());
  EXPECT_TRUE(run->endPos[2]->gameObject().activeSelf());
  StepSeconds(20);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    DropOff(i).OnTriggerEnter(*heroBody);
    DropOff(i).OnTriggerEnter(*heroBody);  // touched again: counted once
    EXPECT_TRUE(Point(i).activeSelf());
    StepSeconds(3.1f);
    // The last point is left out because the run ends in that same wait: there is then no live
    // mission to read the point from.
    if (i < 2) {
      EXPECT_FALSE(Point(i).activeSelf()) << "a done point goes after 3 s";
    }
  }
  // The leading 0 is the reset at the launch; after it comes one entry for each drop-off, in spite
  // of the second touches.
  EXPECT_EQ(count->counts, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(results.size(), 1u) << "the run ends 3 s after the last drop-off";
  EXPECT_TRUE(results[0].success);
}

TEST_F(DeliveryTest, TheResultComesThreeSecondsAfterTheLastDropOffWithTheRunsStars) {
  ShippingMission& story = Delivery(2);
  // The values are raised above the length of this run: 50 s, 47 s and the closing 3 s make about
  // 100 s, which is below 120 and so earns all three stars.
  story.conditions.value_1 = 120;
  story.conditions.value_2 = 180;
  story.conditions.value_3 = 240;
  Launch(story);
  StartPoint().OnTriggerEnter(*heroBody);
  StepSeconds(50);
  DropOff(0).OnTriggerEnter(*heroBody);
  StepSeconds(47);
  DropOff(1).OnTriggerEnter(*heroBody);
  StepSeconds(2.9f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 3);  // about 100 s from the pick-up
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(Carrying());
}

TEST_F(DeliveryTest, TimeOutAndAbandonBothPutTheCargoAway) {
  {
    SCOPED_TRACE("time-out");
    ShippingMission& story = Delivery(1);
    story.limitTime = 10;
    Launch(story);
    StartPoint().OnTriggerEnter(*heroBody);
    // Just past the limit of 10 s, which runs from the pick-up here.
    StepSeconds(10.2f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(Carrying());
  }
  {
    SCOPED_TRACE("abandoned");
    // Starts the failed story mission again from its template, so the second part begins with a
    // new copy and nothing carried.
    scheduler->RespawnMission();
    Step();
    StartPoint().OnTriggerEnter(*heroBody);
    // Makes sure the cargo was out before the abandon, as the checks after it would otherwise hold
    // without anything being put away.
    ASSERT_TRUE(Carrying());
    scheduler->ClearMission();
    Step();
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(Carrying());
    EXPECT_FALSE(clock->activeSelf());
  }
}

class CheckpointRunTest : public RunMissionTest {
 protected:
  // Like the delivery template, but with checkpoints in the order they are to be passed. The tests
  // rely on that order when they call Pass with an index.
  TraversalMission& CheckpointRun(int checkpoints) {
    TraversalMission& run = Template<TraversalMission>("Run");
    eng::GameObject& start = CreateObject("Start", &run.gameObject());
    start.AddComponent<TraversalMissionStartPoint>().traversalMission = &run;
    run.startPos = &start.transform();
    for (int i = 0; i < checkpoints; ++i) {
      eng::GameObject& point = CreateObject("CheckPoint", &run.gameObject());
      point.AddComponent<TraversalChallengeEndPoint>().traversalMission = &run;
      run.endPos.emplace_back(&point.transform());
    }
    return run;
  }
  TraversalMission* Run() { return Live<TraversalMission>(); }
  eng::GameObject& Point(int i) { return Run()->endPos[i]->gameObject(); }
  // Plays the hero touching a checkpoint of the live copy.
  void Pass(int i) {
    Point(i).GetComponent<TraversalChallengeEndPoint>()->OnTriggerEnter(*heroBody);
  }
  // One flag for each checkpoint in list order, so a single comparison shows both which is open
  // and which are still hidden.
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (const auto& p : Run()->endPos) shown.push_back(p->gameObject().activeSelf());
    return shown;
  }
};

TEST_F(CheckpointRunTest, EachCheckpointGivesThirtySecondsBackOnTheClockAndInTheStars) {
  TraversalMission& story = CheckpointRun(4);
  story.limitTime = 300;
  story.conditions.value_1 = 30;
  story.conditions.value_2 = 60;
  story.conditions.value_3 = 90;
  Launch(story);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(
      Point(0).GetComponent<TraversalChallengeEndPoint>()->traversalMission->DestinationReached());
  eng::GameObject& start = Run()->startPos->gameObject();
  start.GetComponent<TraversalMissionStartPoint>()->OnTriggerEnter(*heroBody);
  EXPECT_FALSE(start.activeSelf());
  EXPECT_TRUE(Run()->isMissionActive);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
  StepSeconds(25);
  // 300 s less 25 s is 275 s, or 04:35. The first checkpoint gives 30 s back, so the clock then
  // reads 305 s, or 05:05, which is above the limit it started from.
  EXPECT_EQ(clockText->text(), "04:35");
  Pass(0);
  Pass(0);  // counted once
  // The clock's text is read again only after a step, so that the mission's update can write the
  // new time.
  Step();
  EXPECT_EQ(clockText->text(), "05:05") << "30 s back";
  EXPECT_EQ(Run()->reachedCheckPoint, 1);
  // The checkpoint just passed is still shown while the next one opens; the third stays hidden
  // until the second is passed.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
  StepSeconds(25);
  Pass(1);
  StepSeconds(25);
  Pass(2);
  StepSeconds(24.9f);
  Pass(3);
  TraversalMission* run = Run();
  // About 100 s were played and four checkpoints gave back 120 s, which leaves about -20 s. The
  // elapsed time must therefore be free to go below zero.
  EXPECT_NEAR(run->elapsedTime, 100 - 4 * 30, 0.2f);
  StepSeconds(0.9f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 3);  // about -19 s: below every value
}

TEST_F(CheckpointRunTest, RunningOutOfTimeFails) {
  TraversalMission& story = CheckpointRun(2);
  story.limitTime = 40;
  Launch(story);
  // Sixty seconds is more than the limit of 40, so the run would fail here if waiting at the start
  // counted.
  StepSeconds(60);
  EXPECT_TRUE(results.empty()) << "the clock runs only once the run has begun";
  Run()->startPos->gameObject().GetComponent<TraversalMissionStartPoint>()->OnTriggerEnter(
      *heroBody);
  StepSeconds(30);
  // The 30 s used so far are given back, so the full 40 s are left again: 39.8 s pass without a
  // result, and 0.3 s more bring the failure.
  Pass(0);  // 30 s back: 70 s in all
  StepSeconds(39.8f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.3f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  // About 40 s elapsed is below the template's first value of 60, so time alone would earn three
  // stars; the failure is what makes it none.
  EXPECT_EQ(results[0].stars, 0);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::DeliveryCount, "Test.DeliveryCount", SF_BASES(eng::Component));
