// A sleeping body costs nothing per step: the step looks only at the bodies that are awake or
// were just changed. What it skips must still be heard: a sleeper moved by its transform, a
// sleeper inside a trigger, a sleeper struck by an awake body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class SleepingBodies : public PhysicsWorld {
 protected:
  SleepingBodies() {
    Ground();
    // A 4 m trigger box standing on the ground 10 m along x.
    GameObject& volume = CreateObject("Volume");
    volume.transform().SetPosition({10, 1, 0});
    auto& box = volume.AddComponent<BoxCollider>();
    box.SetSize({4, 2, 4});
    box.SetIsTrigger(true);
    volume.AddComponent<ContactLog>(volumeHeard_);
  }

  GameObject& Sleeper(const std::string& name, const Vec3& at, std::vector<Heard>& heard) {
    GameObject& ball = Ball(name, at);
    ball.AddComponent<ContactLog>(heard);
    return ball;
  }

  // Steps until every body named is asleep; false if one never falls asleep.
  bool SleepAll(const std::vector<GameObject*>& objects) {
    return RunUntil(
        [&] {
          for (GameObject* o : objects) {
            if (!o->GetComponent<Rigidbody>()->IsSleeping()) return false;
          }
          return true;
        },
        2000);
  }

  // Members, as the logs outlive the test body: the world's teardown still calls them.
  std::vector<Heard> volumeHeard_, heard_, strikerHeard_;
};

struct TransformMove {
  const char* name;
  Vec3 start;
  Vec3 to;
  const char* heard;  // what the ball hears in the three steps after the move
  const char* other;  // and from whom
  int times;
};

void PrintTo(const TransformMove& m, std::ostream* out) { *out << m.name; }

class SleeperMovedByItsTransform : public SleepingBodies,
                                   public ::testing::WithParamInterface<TransformMove> {};

TEST_P(SleeperMovedByItsTransform, IsPlacedThereAndHearsWhatItMeets) {
  const TransformMove& move = GetParam();
  std::vector<Heard>& heard = heard_;
  GameObject& ball = Sleeper("Ball", move.start, heard);
  ASSERT_TRUE(SleepAll({&ball}));
  Step(5);  // well asleep: the step no longer looks at it
  heard.clear();
  ball.transform().SetPosition(move.to);
  Step(3);
  const Rigidbody& body = *ball.GetComponent<Rigidbody>();
  const RigidPose pose = physics().scene().BodyPose(body.bodyId());
  EXPECT_NEAR(pose.position.x, move.to.x, 1e-4f);
  EXPECT_NEAR(pose.position.z, move.to.z, 1e-4f);
  int times = 0;
  for (const Heard& h : heard) times += h.hook == move.heard && h.other == move.other;
  EXPECT_EQ(times, move.times) << move.heard << " from " << move.other;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SleeperMovedByItsTransform,
    ::testing::Values(
        TransformMove{"IntoTheVolume", {0, 0.5f, 0}, {10, 0.5f, 0}, "TriggerEnter", "Volume", 1},
        TransformMove{"OutOfTheVolume", {10, 0.5f, 0}, {0, 0.5f, 0}, "TriggerExit", "Volume", 1},
        TransformMove{"LiftedOffTheGround", {0, 0.5f, 0}, {0, 3, 0}, "CollisionExit", "Ground", 1},
        // Placed, it is awake again: its contact with the ground speaks each step.
        TransformMove{"AlongTheGround", {0, 0.5f, 0}, {4, 0.5f, 0}, "CollisionStay", "Ground", 3}),
    [](const ::testing::TestParamInfo<TransformMove>& info) {
      return std::string(info.param.name);
    });

TEST_F(SleepingBodies, AVisitorThatFallsAsleepInsideAVolumeStaysUntilItLeaves) {
  std::vector<Heard>& heard = heard_;
  GameObject& ball = Sleeper("Ball", {10, 0.5f, 0}, heard);
  ASSERT_TRUE(SleepAll({&ball}));
  ASSERT_EQ(Count(volumeHeard_, "TriggerEnter"), 1);
  // Asleep inside: each step still says it stays, on both sides.
  const int volumeStays = Count(volumeHeard_, "TriggerStay");
  const int ballStays = Count(heard, "TriggerStay");
  Step(20);
  EXPECT_EQ(Count(volumeHeard_, "TriggerStay"), volumeStays + 20);
  EXPECT_EQ(Count(heard, "TriggerStay"), ballStays + 20);
  EXPECT_EQ(Count(volumeHeard_, "TriggerExit"), 0);
  // Rolled out, it leaves once.
  ball.GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  Step(60);
  EXPECT_EQ(Count(volumeHeard_, "TriggerExit"), 1);
  EXPECT_EQ(Count(heard, "TriggerExit"), 1);
  EXPECT_EQ(Count(volumeHeard_, "TriggerEnter"), 1);
}

TEST_F(SleepingBodies, ASleeperStruckByAnAwakeBodyWakesMovesAndHearsTheBlow) {
  std::vector<Heard>& sleeperHeard = heard_;
  std::vector<Heard>& strikerHeard = strikerHeard_;
  GameObject& sleeper = Sleeper("Sleeper", {0, 0.5f, 0}, sleeperHeard);
  GameObject& striker = Sleeper("Striker", {-6, 0.5f, 0}, strikerHeard);
  ASSERT_TRUE(SleepAll({&sleeper, &striker}));
  Step(5);
  sleeperHeard.clear();
  const Vec3 rested = sleeper.transform().position();
  striker.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
  Rigidbody& body = *sleeper.GetComponent<Rigidbody>();
  ASSERT_TRUE(RunUntil([&] { return !body.IsSleeping(); }, 60)) << "the blow must wake it";
  Step(10);
  // Its transform follows the body the step moved, though the step had not looked at it before.
  EXPECT_GT(sleeper.transform().position().x, rested.x + 0.1f);
  EXPECT_NEAR(sleeper.transform().position().x,
              physics().scene().BodyPose(body.bodyId()).position.x, 1e-4f);
  int enters = 0;
  for (const Heard& h : sleeperHeard) enters += h.hook == "CollisionEnter" && h.other == "Striker";
  EXPECT_EQ(enters, 1);
  // Woken, its resting contact with the ground speaks again.
  int groundStays = 0;
  for (const Heard& h : sleeperHeard)
    groundStays += h.hook == "CollisionStay" && h.other == "Ground";
  EXPECT_GT(groundStays, 0);
}

}  // namespace
}  // namespace eng::test
