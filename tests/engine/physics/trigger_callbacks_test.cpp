#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class TriggerCallbacks : public PhysicsWorld {
 protected:
  // A 2 m trigger box at the origin and a floating ball, both with a log.
  TriggerCallbacks() : volume_(CreateObject("Volume")), ball_(Ball("Ball", {-5.05f, 0, 0})) {
    auto& box = volume_.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    volume_.AddComponent<ContactLog>(volumeHeard_);
    ball_.AddComponent<ContactLog>(ballHeard_);
    body().SetUseGravity(false);
    body().SetCanSleep(false);
  }
  Rigidbody& body() { return *ball_.GetComponent<Rigidbody>(); }

  GameObject& volume_;
  GameObject& ball_;
  std::vector<Heard> volumeHeard_, ballHeard_;
  // For listeners a test adds: they live as long as the world that may still call them.
  std::vector<Heard> late_, again_, last_;
};

TEST_F(TriggerCallbacks, PassingThroughEntersOnceStaysEachStepAndExitsOnce) {
  body().SetVelocity({5, 0, 0});
  Step(100);
  for (const std::vector<Heard>* heard : {&volumeHeard_, &ballHeard_}) {
    EXPECT_EQ(Count(*heard, "TriggerEnter"), 1);
    EXPECT_EQ(Count(*heard, "TriggerStay"), 29);
    EXPECT_EQ(Count(*heard, "TriggerExit"), 1);
    EXPECT_EQ(Count(*heard, "CollisionEnter"), 0);
  }
  EXPECT_EQ(volumeHeard_.front().other, "Ball");
  EXPECT_EQ(ballHeard_.front().other, "Volume");
  EXPECT_EQ(ballHeard_.back().hook, "TriggerExit");
}

TEST_F(TriggerCallbacks, DeactivatingTheVisitorInsideTellsTheVolume) {
  body().SetPosition(Vec3::zero);
  Step(3);
  ASSERT_EQ(Count(volumeHeard_, "TriggerEnter"), 1);
  ball_.SetActive(false);
  EXPECT_EQ(Count(volumeHeard_, "TriggerExit"), 1);  // at once, with the ball still there
  EXPECT_EQ(volumeHeard_.back().other, "Ball");
  Step(3);
  EXPECT_EQ(Count(volumeHeard_, "TriggerExit"), 1);
  EXPECT_EQ(Count(volumeHeard_, "TriggerStay"), 2);
  ball_.SetActive(true);
  Step(1);
  EXPECT_EQ(Count(volumeHeard_, "TriggerEnter"), 2);
}

TEST_F(TriggerCallbacks, DestroyingTheVolumeAroundTheVisitorTellsTheVisitor) {
  body().SetPosition(Vec3::zero);
  Step(2);
  world().Destroy(volume_);
  Step(1);  // deferred to the frame's end
  EXPECT_EQ(Count(ballHeard_, "TriggerExit"), 1);
  EXPECT_EQ(ballHeard_.back().other, "Volume");
  Step(2);
  EXPECT_EQ(Count(ballHeard_, "TriggerExit"), 1);
}

TEST_F(TriggerCallbacks, AComponentDestroyingTheVisitorDuringTheCallbackIsSafe) {
  // The volume's listener removes the ball outright while the volume's callbacks are running.
  struct Killer : Component {
    GameObject* victim = nullptr;
    void OnTriggerEnter(Collider&) override {
      if (victim) gameObject().world().DestroyImmediate(*victim);
      victim = nullptr;
    }
  };
  auto& killer = volume_.AddComponent<Killer>();
  killer.victim = &ball_;
  body().SetPosition(Vec3::zero);
  Step(3);
  EXPECT_EQ(Count(volumeHeard_, "TriggerEnter"), 1);
  EXPECT_EQ(Count(volumeHeard_, "TriggerExit"), 1);  // the ball's removal, at once
  EXPECT_EQ(Count(volumeHeard_, "TriggerStay"), 0);
  EXPECT_EQ(Count(ballHeard_, "TriggerStay"), 0);
  EXPECT_EQ(world().Find("Ball"), nullptr);
}

TEST_F(TriggerCallbacks, DisabledListenersHearNothing) {
  volume_.GetComponent<ContactLog>()->SetEnabled(false);
  body().SetPosition(Vec3::zero);
  Step(3);
  EXPECT_TRUE(volumeHeard_.empty());
  EXPECT_EQ(Count(ballHeard_, "TriggerEnter"), 1);
}

TEST_F(TriggerCallbacks, ListenersAddedOrRemovedMidwayHearFromThenOn) {
  body().SetPosition(Vec3::zero);
  Step(2);
  ContactLog& added = volume_.AddComponent<ContactLog>(late_);
  Step(2);
  EXPECT_EQ(Count(late_, "TriggerStay"), 2);
  // With every listener of the volume gone, the volume hears nothing; the ball still does.
  world().DestroyImmediate(added);
  world().DestroyImmediate(*volume_.GetComponent<ContactLog>());
  const std::size_t volumeBefore = volumeHeard_.size();
  const int ballBefore = Count(ballHeard_, "TriggerStay");
  Step(2);
  EXPECT_EQ(late_.size(), 2u);
  EXPECT_EQ(volumeHeard_.size(), volumeBefore);
  EXPECT_EQ(Count(ballHeard_, "TriggerStay"), ballBefore + 2);
  ContactLog& second = volume_.AddComponent<ContactLog>(again_);
  Step(1);
  EXPECT_EQ(Count(again_, "TriggerStay"), 1);
  // Nobody left to hear in the whole world, then one listener again.
  world().DestroyImmediate(second);
  world().DestroyImmediate(*ball_.GetComponent<ContactLog>());
  EXPECT_EQ(world().contactHookComponents(), 0);
  Step(1);
  ball_.AddComponent<ContactLog>(last_);
  Step(1);
  EXPECT_EQ(Count(last_, "TriggerStay"), 1);
}

}  // namespace
}  // namespace eng::test
