// Resting pairs are not gathered again while both sides sleep: the events must come out exactly
// as if every contact were read afresh each step. The second scene of each pair is made to read
// everything afresh (a layer switch that touches nothing), and the two must agree event for
// event, bit for bit, through whatever wakes, moves or removes part of a sleeping pile.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

constexpr int kSpareA = 30;  // layers nothing uses: switching them only refreshes the pairs
constexpr int kSpareB = 31;

struct Pile {
  PhysicsScene scene;
  ColliderId ground;
  ColliderId ledge;
  std::vector<Ball> balls;
  std::vector<BodyId> boxes;
  std::vector<ColliderId> boxColliders;
  bool fresh = false;  // read every contact afresh each step
  bool ignoring = false;

  explicit Pile(bool readFresh) : fresh(readFresh) {
    ground = StaticBox(scene, {0, -0.5f, 0}, {40, 1, 40});
    ledge = StaticBox(scene, {6, 0.5f, 0}, {2, 1, 2});
    for (int i = 0; i < 8; ++i) {
      balls.push_back(DynamicBall(scene, {-3.0f + 0.9f * static_cast<float>(i), 0.6f, 0}, 0.4f));
    }
    for (int i = 0; i < 4; ++i) {
      BodyDesc b;
      b.pose.position = {-2.0f + 1.5f * static_cast<float>(i), 0.5f, 3};
      b.mass = 5;
      const BodyId body = scene.CreateBody(b);
      ColliderDesc d;
      d.shape = ShapeDesc::Box({1, 1, 1});
      d.body = body;
      boxes.push_back(body);
      boxColliders.push_back(scene.CreateCollider(d));
    }
    // One box rests on the ledge, half over its edge.
    BodyDesc b;
    b.pose.position = {6, 1.5f, 0};
    b.mass = 5;
    const BodyId body = scene.CreateBody(b);
    ColliderDesc d;
    d.shape = ShapeDesc::Box({1, 1, 1});
    d.body = body;
    boxes.push_back(body);
    boxColliders.push_back(scene.CreateCollider(d));
  }

  void Step() {
    if (fresh) {
      ignoring = !ignoring;
      scene.IgnoreLayerCollision(kSpareA, kSpareB, ignoring);
    }
    scene.Step(kDt);
  }

  int Sleeping() const {
    int n = 0;
    for (const Ball& b : balls) n += scene.IsSleeping(b.body) ? 1 : 0;
    for (BodyId b : boxes) n += scene.IsSleeping(b) ? 1 : 0;
    return n;
  }
};

std::string Describe(const PhysicsScene& scene, const ContactEvent& e) {
  const char* phase = e.phase == ContactPhase::Enter  ? "enter"
                      : e.phase == ContactPhase::Stay ? "stay"
                                                      : "exit";
  const auto order = [&](ColliderId c) {
    return scene.IsValid(c) ? std::to_string(scene.ColliderOrder(c)) : std::string("gone");
  };
  return std::string(phase) + (e.trigger ? " trigger " : " ") + order(e.a) + "-" + order(e.b);
}

// Same events in the same order, every field bit for bit, and the same pairs held in touch.
void ExpectSame(const Pile& kept, const Pile& fresh, int step) {
  const auto a = kept.scene.Events();
  const auto b = fresh.scene.Events();
  ASSERT_EQ(kept.scene.TouchingPairs(), fresh.scene.TouchingPairs()) << "step " << step;
  ASSERT_EQ(a.size(), b.size()) << "step " << step;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ContactEvent& x = a[i];
    const ContactEvent& y = b[i];
    SCOPED_TRACE("step " + std::to_string(step) + ", event " + Describe(kept.scene, x));
    EXPECT_EQ(Describe(kept.scene, x), Describe(fresh.scene, y));
    EXPECT_TRUE(x.point == y.point && x.normal == y.normal);
    EXPECT_TRUE(x.velocityA == y.velocityA && x.velocityB == y.velocityB);
  }
}

struct Disturbance {
  const char* name;
  std::function<void(Pile&)> act;
};

void PrintTo(const Disturbance& d, std::ostream* out) { *out << d.name; }

class SleepingPile : public ::testing::TestWithParam<Disturbance> {};

TEST_P(SleepingPile, EventsMatchReadingEveryContactAfresh) {
  Pile kept(false);
  Pile fresh(true);
  for (int i = 0; i < 600 && (kept.Sleeping() < 13 || fresh.Sleeping() < 13); ++i) {
    kept.Step();
    fresh.Step();
    ExpectSame(kept, fresh, i);
  }
  ASSERT_EQ(kept.Sleeping(), 13) << "the pile must be asleep before it is disturbed";
  ASSERT_EQ(fresh.Sleeping(), 13);
  for (int i = 0; i < 10; ++i) {  // asleep: the resting pairs are held, and say nothing
    kept.Step();
    fresh.Step();
    ExpectSame(kept, fresh, i);
    // The last to fall asleep went in moving, then had their speed zeroed: quiet from the third.
    if (i >= 2) {
      EXPECT_TRUE(kept.scene.Events().empty()) << "step " << i;
    }
  }
  // Every ball on the ground and every box on the ground or the ledge.
  ASSERT_GE(kept.scene.TouchingPairs(), 13u);
  GetParam().act(kept);
  GetParam().act(fresh);
  for (int i = 0; i < 300; ++i) {
    kept.Step();
    fresh.Step();
    ExpectSame(kept, fresh, i);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, SleepingPile,
    ::testing::Values(Disturbance{"BallThrownIn",
                                  [](Pile& p) {
                                    const Ball b = DynamicBall(p.scene, {-8, 0.5f, 0}, 0.4f, 3);
                                    p.scene.SetVelocity(b.body, {12, 0, 0});
                                  }},
                      Disturbance{"LedgeMovedAway",
                                  [](Pile& p) {
                                    RigidPose away;
                                    away.position = {6, 0.5f, 10};
                                    p.scene.SetColliderPose(p.ledge, away);
                                  }},
                      Disturbance{"BoxTurnedToALayerTheGroundIgnores",
                                  [](Pile& p) {
                                    p.scene.IgnoreLayerCollision(0, 3);
                                    p.scene.SetColliderLayer(p.boxColliders[1], 3);
                                  }},
                      Disturbance{"BoxRemoved",
                                  [](Pile& p) { p.scene.DestroyCollider(p.boxColliders[2]); }},
                      Disturbance{"BallSwitchedOff",
                                  [](Pile& p) { p.scene.SetBodyEnabled(p.balls[3].body, false); }},
                      Disturbance{"BallPushedAndPutStraightToSleep",
                                  [](Pile& p) {
                                    p.scene.SetVelocity(p.balls[0].body, {0.05f, 0, 0});
                                    p.scene.Sleep(p.balls[0].body);
                                  }},
                      Disturbance{"BoxTeleportedWhileAsleep",
                                  [](Pile& p) {
                                    RigidPose to = p.scene.BodyPose(p.boxes[0]);
                                    to.position.y += 0.02f;
                                    p.scene.TeleportBody(p.boxes[0], to);
                                    p.scene.Sleep(p.boxes[0]);
                                  }}),
    [](const ::testing::TestParamInfo<Disturbance>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
