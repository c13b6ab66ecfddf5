// Physics looks only at the transforms that told it they changed, writes back only the bodies
// its step moved and keeps quiet about piles asleep. The second yard of each pair touches every
// physics transform each frame (a set to its own value), so there physics looks at everything:
// the two must agree pose for pose, bit for bit, and callback for callback, through whatever
// disturbs the sleeping pile; and every transform must stand where its body is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>  // std::erase

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

constexpr float kFrame = 0.02f;  // one fixed step a frame
constexpr int kIgnoredByGround = 3;

// Both yards run this same constructor, so an index into bodies or touched means the same object
// in each. ExpectSame pairs them by that index alone.
struct Yard {
  std::vector<Heard> heard;  // outlives the world, whose teardown may still be heard
  World world;
  bool touchAll = false;
  Transform* ledge = nullptr;
  Transform* post = nullptr;  // a static collider below a static parent
  Transform* postBase = nullptr;
  Transform* fin = nullptr;  // a collider on a child of a box's body
  std::vector<Rigidbody*> bodies;
  std::vector<Transform*> touched;  // every transform physics watches

  explicit Yard(bool touchEverything) : touchAll(touchEverything) {
    // Set up front, so that a disturbance need only change a ball's layer to take it off the
    // ground.
    world.Service<PhysicsSystem>().scene().IgnoreLayerCollision(0, kIgnoredByGround);
    GameObject& ground = Make("Ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    GameObject& ledge = Make("Ledge", {6, 0.5f, 0});
    ledge.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    this->ledge = &ledge.transform();
    GameObject& base = Make("PostBase", {-6, 0, 3});
    GameObject& post = world.CreateGameObject("Post", &base.transform());
    post.transform().SetLocalPosition({0, 1, 0});
    post.AddComponent<BoxCollider>().SetSize({0.5f, 2, 0.5f});
    postBase = &base.transform();
    this->post = &post.transform();
    // The post has a parent and so is not built by Make, which would have listed it; children are
    // added to the list by hand.
    touched.push_back(&post.transform());
    for (int i = 0; i < 6; ++i) {
      // The balls are 0.8 wide and 0.9 apart, leaving gaps of 0.1, and they start 0.2 above the
      // ground, so they land first and have something to settle from.
      GameObject& ball = Make("Ball" + std::to_string(i), {-3.0f + 0.9f * float(i), 0.6f, 0});
      ball.AddComponent<SphereCollider>().SetRadius(0.4f);
      bodies.push_back(&ball.AddComponent<Rigidbody>());
      ball.AddComponent<ContactLog>(heard);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject& box = Make("Box" + std::to_string(i), {-2.0f + 1.5f * float(i), 0.5f, -3});
      box.AddComponent<BoxCollider>().SetSize({1, 1, 1});
      Rigidbody& body = box.AddComponent<Rigidbody>();
      body.SetMass(5);
      bodies.push_back(&body);
      box.AddComponent<ContactLog>(heard);
      if (i == 0) {
        GameObject& fin = world.CreateGameObject("Fin", &box.transform());
        // The box's top is at local y = 0.5 and the fin is 0.2 high, so centred at 0.6 it stands
        // exactly on top, from 0.5 to 0.7.
        fin.transform().SetLocalPosition({0, 0.6f, 0});
        fin.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        this->fin = &fin.transform();
        touched.push_back(&fin.transform());
      }
    }
    // One box half over the ledge's edge.
    GameObject& perched = Make("Perched", {6.8f, 1.5f, 0});
    // The ledge covers x from 5 to 7 with its top at y = 1. The box covers 6.3 to 7.3, so its
    // centre at 6.8 is still held and it can fall asleep there.
    perched.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    bodies.push_back(&perched.AddComponent<Rigidbody>());
    perched.AddComponent<ContactLog>(heard);
  }

  // Sets the place before the caller adds a collider or a body, and lists the transform in
  // touched.
  GameObject& Make(const std::string& name, const Vec3& at) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().SetPosition(at);
    touched.push_back(&o.transform());
    return o;
  }

  void Step() {
    if (touchAll) {
      for (Transform* t : touched) t->SetLocalPosition(t->localPosition());
    }
    // Cleared just before the step, so heard holds one step's callbacks. Those a disturbance sets
    // off between two steps are dropped here and not compared.
    heard.clear();
    world.Step(kFrame);
  }

  int Sleeping() const {
    int n = 0;
    for (const Rigidbody* b : bodies) n += b->IsSleeping() ? 1 : 0;
    return n;
  }
};

// Plain equality without tolerance, since the yards must agree to the bit. A NaN differs even from
// itself and so fails the comparison.
bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quat& a, const Quat& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Compares two yards after the same number of steps. An ASSERT that fails here leaves only this
// function, so callers that must stop look at HasFatalFailure themselves.
void ExpectSame(Yard& kept, Yard& touched, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  // The loop below indexes both lists by the first one's size, so unequal sizes must end the
  // comparison here.
  ASSERT_EQ(kept.touched.size(), touched.touched.size());
  for (std::size_t i = 0; i < kept.touched.size(); ++i) {
    const Transform& a = *kept.touched[i];
    const Transform& b = *touched.touched[i];
    EXPECT_TRUE(Same(a.position(), b.position()) && Same(a.rotation(), b.rotation()))
        << a.gameObject().name();
  }
  for (Yard* yard : {&kept, &touched}) {
    for (const Rigidbody* r : yard->bodies) {
      // Two yards could agree and both be wrong, so each transform is also held against its own
      // body, here with a small tolerance.
      EXPECT_LT((r->transform().position() - r->position()).Magnitude(), 1e-4f)
          << r->gameObject().name() << " stands apart from its body";
    }
  }
  ASSERT_EQ(kept.heard.size(), touched.heard.size());
  // Compared place by place, so the same callbacks in another order count as a difference.
  for (std::size_t i = 0; i < kept.heard.size(); ++i) {
    EXPECT_EQ(kept.heard[i].hook, touched.heard[i].hook);
    EXPECT_EQ(kept.heard[i].other, touched.heard[i].other);
    EXPECT_TRUE(Same(kept.heard[i].normal, touched.heard[i].normal));
  }
}

struct Disturbance {
  // Also becomes the end of the test's name, where gtest takes only letters, digits and
  // underscores and wants no name twice.
  const char* name;
  // Runs once for each yard, so it must find its objects through the yard it is handed and do the
  // same to both.
  std::function<void(Yard&)> act;
};

// gtest finds this by argument-dependent lookup and prints the name for the parameter in its
// messages.
void PrintTo(const Disturbance& d, std::ostream* out) { *out << d.name; }

class SleepingYard : public ::testing::TestWithParam<Disturbance> {
 protected:
  LogCapture quiet_;
};

TEST_P(SleepingYard, MatchesLookingAtEveryTransform) {
  Yard kept(false);
  Yard touched(true);
  const int all = static_cast<int>(kept.bodies.size());
  // Stops as soon as both yards sleep; 1000 steps of 0.02 give them 20 simulated seconds at the
  // most. Each step on the way is compared too.
  for (int i = 0; i < 1000 && (kept.Sleeping() < all || touched.Sleeping() < all); ++i) {
    kept.Step();
    touched.Step();
    ExpectSame(kept, touched, i);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(kept.Sleeping(), all) << "the yard must be asleep before it is disturbed";
  ASSERT_EQ(touched.Sleeping(), all);
  // A few steps with everything asleep show that the yards stay equal at rest and that the
  // callbacks run dry; the first two steps are let off.
  for (int i = 0; i < 7; ++i) {
    kept.Step();
    touched.Step();
    ExpectSame(kept, touched, i);
    // The step a body falls asleep in still counts as moving.
    if (i >= 2 && !kept.heard.empty()) {
      ADD_FAILURE() << "a sleeping pile hears no stays, yet heard " << kept.heard[0].hook << " "
                    << kept.heard[0].other;
    }
  }
  GetParam().act(kept);
  GetParam().act(touched);
  // 200 steps are 4 simulated seconds, in which the pile can wake, move and settle under
  // comparison.
  for (int i = 0; i < 200; ++i) {
    kept.Step();
    touched.Step();
    ExpectSame(kept, touched, i);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, SleepingYard,
    ::testing::Values(
        Disturbance{"LedgeMovedAway",
                    [](Yard& y) {
                      // Takes the support from under the perched box, which is asleep and not
                      // touched itself.
                      y.ledge->SetPosition({6, 0.5f, 10});
                    }},
        Disturbance{"PostBaseMovedIntoThePile",
                    [](Yard& y) {
                      // Only the parent is set, yet the post's collider must follow. With its
                      // local offset of 1 it lands at (-3, 1, 0), reaching from y = 0 to 2 where
                      // the first ball was put down.
                      y.postBase->SetPosition({-3, 0, 0});
                    }},
        Disturbance{"FinMovedOnItsSleepingBox",
                    [](Yard& y) {
                      y.fin->SetLocalPosition({0.3f, 0.6f, 0});
                    }},
        Disturbance{"FinMovedOnceReadAndMovedAgain",
                    [](Yard& y) {
                      y.fin->SetLocalPosition({0.3f, 0.6f, 0});
                      (void)y.fin->position();
                      // The read in between must not use up the notice of a change: the fin has to
                      // end at -0.3, not at 0.3.
                      y.fin->SetLocalPosition({-0.3f, 0.6f, 0});
                    }},
        Disturbance{"BallTurnedToALayerTheGroundIgnores",
                    [](Yard& y) { y.bodies[2]->gameObject().SetLayer(kIgnoredByGround); }},
        Disturbance{"BoxLiftedByItsTransform",
                    [](Yard& y) {
                      // Indices 0 to 5 are the balls and 6 to 8 the boxes, so this is Box1, the
                      // one after the box with the fin.
                      Transform& t = y.bodies[7]->transform();
                      t.SetPosition(t.position() + Vec3{0, 0.5f, 0});
                    }},
        Disturbance{"BallPlacedByItsBodyAndPutBackToSleep",
                    [](Yard& y) {
                      Rigidbody& b = *y.bodies[0];
                      // The body moves and is asleep again before the next step, so the step
                      // itself moves nothing. The 0.01 is far above the 1e-4 that ExpectSame
                      // allows, so a transform left behind would show.
                      b.SetPosition(b.position() + Vec3{0, 0.01f, 0});
                      b.Sleep();
                    }},
        Disturbance{"BallRemoved",
                    [](Yard& y) {
                      Rigidbody* ball = y.bodies[4];
                      // Both lists hold raw pointers that Step and ExpectSame follow, so the ball
                      // must leave them before it is destroyed.
                      std::erase(y.bodies, ball);
                      std::erase(y.touched, &ball->transform());
                      y.world.Destroy(ball->gameObject());
                    }},
        Disturbance{"PostMovedUnderTheLedge", [](Yard& y) { y.post->SetParent(y.ledge, false); }}),
    [](const ::testing::TestParamInfo<Disturbance>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
